// The window in a browser, JavaScript's side: linked into the program with
// --js-library, each function here called from C++ by its name
// (web_window.cpp, web_explore.cpp). Input is queued by listeners on the
// canvas and the document as four numbers an event: kind (0 move, 1 press,
// 2 key), x, y, and the button (0 left, 1 middle, 2 right) or the key's code.
// The page's own script (page.js) talks to the program through the Module
// object: the hooks it sets (chaosDescribe, chaosSettings, chaosSave,
// chaosRunning, chaosOnEnd, chaosFirstFrame) and the queue it adds keys to (chaosEvents,
// chaosWake).
mergeInto(LibraryManager.library, {
  // The keys the program reads, by the codes it reads them as: characters
  // typed without Ctrl, Alt or Meta, Enter, Backspace and Escape, and the
  // arrows while the picture has the focus (the page scrolls with them
  // elsewhere). Tab, shortcuts and function keys keep their meaning, and so
  // does every key on the page's links and controls.
  $chaosKeys: {
    named: {Enter: 13, Backspace: 8, Escape: 27},
    arrows: {ArrowLeft: 256, ArrowRight: 257, ArrowUp: 258, ArrowDown: 259},
    // The code of a key pressed at `place` ('picture', 'field' for the
    // hidden number field, 'page' for the page itself, null elsewhere), or
    // 0 for a key the program leaves to the browser. Characters typed into
    // the field arrive through its input events instead.
    code: function (e, place) {
      // Ctrl+Z and Ctrl+Shift+Z undo and redo the explorer's changes (in
      // the page's own fields they keep the browser's meaning).
      if ((place === 'picture' || place === 'page') && (e.ctrlKey || e.metaKey) && !e.altKey &&
          (e.key === 'z' || e.key === 'Z'))
        return e.shiftKey ? 265 : 264;
      if (!place || e.ctrlKey || e.metaKey || e.altKey || e.isComposing) return 0;
      // With Shift an arrow is one of its own (the explorer moves what is picked 10 pixels with it).
      if (place === 'picture' && chaosKeys.arrows[e.key]) return chaosKeys.arrows[e.key] + (e.shiftKey ? 10 : 0);
      let code = chaosKeys.named[e.key];
      if (code === undefined && e.key.length === 1 && place !== 'field') code = e.key.charCodeAt(0);
      return code === undefined || code > 255 ? 0 : code;
    },
  },

  // Pointer events serve mouse, pen and touch alike. While the program waits
  // for typed characters, a tap on a touch screen is no press: it focuses the
  // page's hidden number field, which brings up the device's keyboard, and
  // what is typed there is queued as keys.
  js_listen__deps: ['$chaosKeys'],
  js_listen: function (width, height) {
    const canvas = Module.canvas;
    const field = Module.keysField;
    Module.chaosContext = canvas.getContext('2d');
    // The canvas holds as many pixels as the screen shows it with: its size
    // on the page times the device pixel ratio, measured again whenever
    // either changes. The browser's own count of device pixels is exact
    // where it agrees with the size times the ratio (an emulated ratio it
    // may not know).
    const measure = (entry) => {
      const box = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      const r = canvas.getBoundingClientRect();
      const pick = (exact, css) => Math.max(1, exact !== undefined && Math.abs(exact - css) <= 1 ? exact : Math.round(css));
      Module.chaosSize = [pick(box && box.inlineSize, r.width * devicePixelRatio),
                          pick(box && box.blockSize, r.height * devicePixelRatio)];
      if (Module.chaosWake) Module.chaosWake(false);
    };
    measure(null);
    const observer = new ResizeObserver((entries) => measure(entries[0]));
    try {
      observer.observe(canvas, {box: 'device-pixel-content-box'});
    } catch (e) {
      observer.observe(canvas);
    }
    const watchRatio = () => {
      matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', () => {
        measure(null);
        watchRatio();
      }, {once: true});
    };
    watchRatio();
    Module.chaosEvents = [];
    Module.chaosWake = null;
    Module.chaosTyping = false;
    const queue = (kind, x, y, code) => {
      if (Module.chaosEnded) return;
      Module.chaosEvents.push(kind, x, y, code);
      if (Module.chaosWake) Module.chaosWake(kind === 1 && code !== 1);
    };
    // Positions in the canvas's own pixels, whatever size the page shows it at.
    const at = (e) => {
      const r = canvas.getBoundingClientRect();
      const x = Math.floor((e.clientX - r.left) * width / r.width);
      const y = Math.floor((e.clientY - r.top) * height / r.height);
      return x >= 0 && y >= 0 && x < width && y < height ? [x, y] : null;
    };
    // In the explorer, a wheel's notch or a pinch to twice (or half) the
    // fingers' distance zooms its picture around the pointer or the fingers.
    const exploring = () => document.body.classList.contains('exploring');
    canvas.addEventListener('wheel', (e) => {
      const p = at(e);
      if (!exploring() || !p || e.deltaY === 0) return;
      e.preventDefault();
      queue(3, p[0], p[1], e.deltaY < 0 ? 2000 : 500);
    }, {passive: false});
    let pinched = 0;  // the fingers' distance at the last zoom, 0 when not pinching
    const pinch = () => {
      const [a, b] = [...fingers.values()];
      const distance = Math.hypot(a.x - b.x, a.y - b.y);
      if (!pinched) pinched = distance;
      const ratio = distance / pinched;
      if (ratio < 2 && ratio > 0.5) return;
      const p = at({clientX: (a.x + b.x) / 2, clientY: (a.y + b.y) / 2});
      if (p) queue(3, p[0], p[1], ratio >= 2 ? 2000 : 500);
      pinched = distance;
    };
    window.addEventListener('pointermove', (e) => {
      const finger = fingers.get(e.pointerId);
      if (finger && exploring() && fingers.size === 2) {
        finger.x = e.clientX, finger.y = e.clientY;
        pinch();
        return;
      }
      const p = at(e);
      // With the button or a finger down: a drag.
      if (p) queue(0, p[0], p[1], e.buttons & 1);
    });
    // Fingers on the picture: a tap presses where it lands, once the finger
    // lifts; two fingers pinch the page larger (the explorer's picture,
    // zoomed), and a finger on a page so enlarged moves it, neither pressing
    // anything.
    const fingers = new Map();
    let gesture = false;
    canvas.addEventListener('pointerdown', (e) => {
      // No text selection, drag or mouse events after a touch; focus is
      // given by hand, inside a frame too. (Pinching is the CSS's to allow.)
      e.preventDefault();
      if (e.pointerType === 'touch') {
        fingers.set(e.pointerId, {x: e.clientX, y: e.clientY, at: at(e)});
        gesture = gesture || fingers.size > 1;
        if (Module.chaosTyping && field) field.focus({preventScroll: true});
        return;
      }
      canvas.focus({preventScroll: true, focusVisible: false});
      const p = at(e);
      if (p) queue(1, p[0], p[1], e.button);
    });
    const lifted = (e, tapped) => {
      const finger = fingers.get(e.pointerId);
      if (!finger) return;
      fingers.delete(e.pointerId);
      const still = Math.hypot(e.clientX - finger.x, e.clientY - finger.y) < 10;
      if (tapped && still && !gesture && finger.at && !(Module.chaosTyping && field)) {
        canvas.focus({preventScroll: true, focusVisible: false});
        // A finger has no hover: its tap is a move there, then a press, which
        // the program takes in the call after the move, as any press after a move.
        queue(0, finger.at[0], finger.at[1], 0);
        queue(1, finger.at[0], finger.at[1], 0);
      }
      if (fingers.size === 0) gesture = false;
      pinched = 0;
    };
    canvas.addEventListener('pointerup', (e) => lifted(e, true));
    canvas.addEventListener('pointercancel', (e) => lifted(e, false));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    document.addEventListener('keydown', (e) => {
      if (Module.chaosEnded) return;
      const target = e.target;
      const place = target === canvas ? 'picture' : target === field ? 'field'
                  : target === document.body || target === document.documentElement ? 'page' : null;
      const code = chaosKeys.code(e, place);
      if (!code) return;
      queue(2, 0, 0, code);
      if (code !== chaosKeys.named.Escape) e.preventDefault();
    });
    if (field) {
      field.addEventListener('input', () => {
        for (const c of field.value) if (c.charCodeAt(0) <= 255) queue(2, 0, 0, c.charCodeAt(0));
        field.value = '';
      });
    }
    // A yield to the browser that is not held back like a zero-delay timer.
    Module.chaosChannel = new MessageChannel();
    Module.chaosChannel.port1.onmessage = () => {
      const resolve = Module.chaosYielded;
      Module.chaosYielded = null;
      if (resolve) resolve();
    };
  },

  // Off: the number field gives its focus back, so the device's keyboard goes,
  // and screen readers no longer meet it.
  js_typing: function (on) {
    Module.chaosTyping = !!on;
    const field = Module.keysField;
    if (!field) return;
    if (on) field.removeAttribute('aria-hidden');
    else field.setAttribute('aria-hidden', 'true');
    if (!on && document.activeElement === field) Module.canvas.focus({preventScroll: true, focusVisible: false});
  },

  js_describe: function (text) {
    if (Module.chaosDescribe) Module.chaosDescribe(UTF8ToString(text));
  },

  // Moves up to `max` queued events (four numbers each) into `out`.
  js_take: function (out, max) {
    const events = Module.chaosEvents;
    const n = Math.min(max, events.length / 4);
    for (let i = 0; i < n * 4; ++i) HEAP32[(out >> 2) + i] = events[i];
    events.splice(0, n * 4);
    return n;
  },

  // The first key queued of the `count` codes at `keys` (a run's), taken out.
  js_take_run_key: function (keys, count) {
    const events = Module.chaosEvents;
    const wanted = HEAP32.subarray(keys >> 2, (keys >> 2) + count);
    for (let i = 0; i < events.length; i += 4) {
      const code = events[i + 3];
      if (events[i] === 2 && wanted.includes(code)) {
        events.splice(i, 4);
        return code;
      }
    }
    return 0;
  },

  // The key codes the page's build-up buttons send, from the program.
  js_run_buttons: function (pause, back, step, slow) {
    Module.chaosRunButtons = {pause: pause, 'step-back': back, step: step, slow: slow};
  },

  js_running: function (on) {
    if (Module.chaosRunning) Module.chaosRunning(!!on);
  },

  // A press that counts, or Enter, which presses.
  js_press_waiting: function () {
    const events = Module.chaosEvents;
    for (let i = 0; i < events.length; i += 4)
      if ((events[i] === 1 && events[i + 3] !== 1) || (events[i] === 2 && events[i + 3] === 13)) return 1;
    return 0;
  },

  // Hands control to the browser until an event is queued (only a button
  // press, with press_only) or `ms` have passed (below 0: no time limit); with
  // 0, or with an event already waiting, it only lets the browser run what is
  // due. (An Asyncify import: the link names it so.) Where a benchmark has set
  // Module.chaosTurns to an array, each of the program's turns on the main
  // thread, from one wait to the next, is added to it as two numbers: when
  // it began and how long it took, in ms on the page's clock.
  js_wait__deps: ['$Asyncify'],
  js_wait: function (ms, press_only) {
    return Asyncify.handleAsync(() => {
      const turns = Module.chaosTurns;
      if (turns && Module.chaosTurnBegan !== undefined) turns.push(Module.chaosTurnBegan, performance.now() - Module.chaosTurnBegan);
      return new Promise((resolve) => {
        if (ms == 0 || (!press_only && Module.chaosEvents.length)) {
          Module.chaosYielded = resolve;
          Module.chaosChannel.port2.postMessage(0);
          return;
        }
        const timer = ms > 0 ? setTimeout(() => { Module.chaosWake = null; resolve(); }, ms) : 0;
        Module.chaosWake = (press) => {
          if (press_only && !press) return;
          Module.chaosWake = null;
          clearTimeout(timer);
          resolve();
        };
      }).then(() => { Module.chaosTurnBegan = performance.now(); });
    });
  },

  // Whether the canvas's size in device pixels changed since it was last set;
  // sets it, and writes it into width and height.
  js_canvas_size: function (width, height) {
    const canvas = Module.canvas;
    const [w, h] = Module.chaosSize;
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
    if (canvas.width === w && canvas.height === h && Module.chaosSized) return 0;
    canvas.width = w;
    canvas.height = h;
    Module.chaosSized = true;
    return 1;
  },

  js_resized: function () {
    return Module.canvas.width !== Module.chaosSize[0] || Module.canvas.height !== Module.chaosSize[1] ? 1 : 0;
  },

  js_put: function (pixels, width, height, x, y, w, h, background) {
    const image = Module.chaosImage;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels || image.width !== width ||
        image.height !== height) {
      Module.chaosImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    }
    Module.chaosContext.putImageData(Module.chaosImage, 0, 0, x, y, w, h);
    const first = Module.chaosFirstFrame;
    Module.chaosFirstFrame = null;
    if (first) first();
    const colour = '#' + background.toString(16).padStart(6, '0');
    if (document.body.style.backgroundColor !== colour) document.body.style.backgroundColor = colour;
  },

  js_ended: function () {
    Module.chaosEnded = true;
    if (Module.chaosOnEnd) Module.chaosOnEnd();
  },

  // A page has no process to end, and the runtime's exit throws its status
  // out of a browser callback, where it shows as an uncaught error: instead
  // the program stops here for good, leaving the browser its thread. (An
  // Asyncify import.)
  js_stop__deps: ['$Asyncify'],
  js_stop: function () {
    Asyncify.handleSleep(() => {});
  },

  // The explorer's settings as it says them, for the page's form and address.
  js_settings: function (text) {
    if (Module.chaosSettings) Module.chaosSettings(UTF8ToString(text));
  },

  // What the explorer shows beside its settings: the page's form shows it too.
  js_notes: function (preset, changes, picture, view, placing) {
    if (Module.chaosNotes)
      Module.chaosNotes({preset: UTF8ToString(preset), changes: UTF8ToString(changes), picture: UTF8ToString(picture),
                         view: UTF8ToString(view), placing: !!placing});
  },

  // The explorer's T beside a picture shown alone: the page's settings field takes the typing.
  js_field: function () {
    if (Module.chaosField) Module.chaosField();
  },

  // Whether the page is too narrow for the explorer's controls beside its
  // picture, which it then shows alone (the form holds the controls).
  js_picture_alone: function () {
    return Module.chaosPictureAlone && Module.chaosPictureAlone() ? 1 : 0;
  },

  // The settings text of what is shown (null: nothing to copy): the page
  // puts a link to it on the clipboard.
  js_copy: function (text) {
    if (Module.chaosCopied) Module.chaosCopied(text ? UTF8ToString(text) : '');
  },

  // Ctrl+S or the explorer's Save: the page downloads its canvas.
  js_save: function () {
    if (Module.chaosSave) Module.chaosSave();
  },
});
