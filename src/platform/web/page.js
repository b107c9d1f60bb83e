// The page around the program: it loads the program's files with a
// progress line, checks them and keeps them for offline visits, starts the
// program on the canvas, and holds the page's controls (the explorer's form,
// the build-up's bar, Save picture, Full screen). The window's own side of
// the canvas (input, drawing, waiting) is library.js, linked into the
// program. A classic script, not a module, with link.js loaded before it:
// a browser that refuses a page opened from disk its module scripts
// (Chromium) then still runs it, and it says how to serve the page.
(function () {
'use strict';
var settingsOfHash = chaosLink.settingsOfHash, hashOfSettings = chaosLink.hashOfSettings;
var words = chaosLink.words, written = chaosLink.written;

var canvas = document.getElementById('canvas');
var status = document.getElementById('status');
// Size in bytes and SHA-256 of each file the page loads, and the build's
// version that their addresses name, written when it is built.
var files = JSON.parse('@CHAOS_PAGE_FILES@');
var version = '@CHAOS_PAGE_VERSION@';
var address = function (name) { return name + '?v=' + version; };

var stopped = false;
var failed = function (name, why) {
  if (stopped) return;
  stopped = true;
  var message = 'Chaos Game could not load ' + name + (why ? ' (' + why + ')' : '') + '.';
  if (location.protocol === 'file:')
    message = 'Chaos Game cannot start from a file on disk: the browser refuses to load ' + name +
              ' from it. Serve this folder with a web server and open the address it prints, for example' +
              ' scripts/web.sh in the project, or python3 -m http.server run in this folder.';
  status.textContent = message;
  canvas.setAttribute('aria-label', message);
};

// Every file with its progress in per cent of all the bytes.
var received = {};
var total = 0;
Object.keys(files).forEach(function (name) { total += files[name].size; });
// In steps of a quarter: the line is a live region, and each change is said.
var progress = function () {
  if (stopped) return;
  var got = 0;
  Object.keys(received).forEach(function (name) { got += received[name]; });
  var text = 'Loading\u2026 ' + 25 * Math.min(3, Math.floor(4 * got / total)) + ' %';
  if (status.textContent !== text) status.textContent = text;
};
// A copy that is not this build's (cut short, or another file served in
// its place) is named, and dropped from every cache so that the next visit
// loads it again.
var damaged = function (name) {
  failed(name, 'the copy received is damaged; load the page again');
  if (window.caches)
    caches.keys().then(function (keys) {
      keys.forEach(function (key) { caches.open(key).then(function (c) { c.delete(address(name)); }); });
    });
  return Promise.reject(new Error(name + ' is damaged'));
};
var hex = function (digest) {
  return Array.prototype.map.call(new Uint8Array(digest), function (b) { return (b + 256).toString(16).slice(1); }).join('');
};
// Resolves to the file's bytes once they are known to be this build's (by
// their SHA-256 where the browser computes it: not on plain http beyond
// this machine, where the size and the program's own checks remain).
var verified = function (name, bytes) {
  if (bytes.byteLength !== files[name].size) return damaged(name);
  if (!(window.crypto && crypto.subtle)) return Promise.resolve(bytes);
  return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
    return hex(digest) === files[name].sha256 ? bytes : damaged(name);
  });
};
// The bytes are taken whole, so that the request completes before they are
// handed over (a stream read to its end lets it go first, and the browser
// then counts it as cancelled); a copy of the stream counts them as they come.
var counted = function (name, reader) {
  return reader.read().then(function (r) {
    if (r.done) return;
    received[name] = (received[name] || 0) + r.value.length;
    progress();
    return counted(name, reader);
  });
};
// The program compiled while it downloads, where the browser can (the
// server naming its type); used only once its bytes are known to be right.
var streamed = null;
var load = function (name) {
  return fetch(address(name)).then(function (response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    if (response.body) counted(name, response.clone().body.getReader()).catch(function () {});
    if (name === 'chaos-game.wasm' && WebAssembly.compileStreaming)
      streamed = WebAssembly.compileStreaming(response.clone()).catch(function () { return null; });
    return response.arrayBuffer();
  }).then(function (bytes) { return verified(name, bytes); }).catch(function (e) {
    failed(name, location.protocol === 'file:' ? '' : e.message);
    throw e;
  });
};

// The program's files, once loaded and checked, are kept for later visits
// (the service worker then fetches only the rest); then the worker starts.
var keepForOffline = function (byName) {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  navigator.serviceWorker.addEventListener('message', function (e) {
    if (e.data && e.data.offline === 'off')
      status.textContent = 'Offline use is off: ' + e.data.file + ' could not be kept (' + e.data.why + ').';
  });
  // Messages from the worker are delivered from now on, not only once the page has loaded.
  navigator.serviceWorker.startMessages();
  var kept = window.caches && !navigator.serviceWorker.controller
    ? caches.open('chaos-game-' + version).then(function (cache) {
        return Promise.all(Object.keys(byName).map(function (name) {
          return cache.put(address(name), new Response(byName[name]));
        }));
      }) : Promise.resolve();
  kept.catch(function () {}).then(function () { return navigator.serviceWorker.register('sw.js'); })
      .catch(function () {});
};

progress();
// The program is compiled while the other files are still coming.
var downloads = Object.keys(files).map(load);
var compiled = downloads[Object.keys(files).indexOf('chaos-game.wasm')].then(function (binary) {
  return Promise.resolve(streamed).then(function (module) { return module || WebAssembly.compile(binary); })
      .catch(function () { return damaged('chaos-game.wasm'); });
});
Promise.all(downloads).then(function (loaded) {
  var byName = {};
  Object.keys(files).forEach(function (name, i) { byName[name] = loaded[i]; });
  window.Module = {
    canvas: canvas,
    arguments: startArguments(startHash),
    onRuntimeInitialized: fillExplorer,
    chaosSettings: showSettings,
    chaosNotes: showNotes,
    chaosField: typeSettings,
    chaosSave: savePicture,
    chaosCopied: showCopied,
    // Narrower than this, the explorer's picture fills the canvas alone and
    // the form holds every control: the canvas's own controls would be too
    // small to read or press.
    chaosPictureAlone: function () { return canvas.getBoundingClientRect().width < 700; },
    chaosRunning: buildingUp,
    // Keeping the files for offline visits copies them: after the first
    // frame, which need not wait for it.
    chaosFirstFrame: function () { setTimeout(function () { keepForOffline(byName); }, 0); },
    keysField: document.getElementById('keys'),
    instantiateWasm: function (imports, receive) {
      compiled.then(function (module) { return WebAssembly.instantiate(module, imports); })
              .then(function (instance) { receive(instance); });
      return {};
    },
    getPreloadedPackage: function () { return byName['chaos-game.data']; },
    chaosDescribe: function (text) {
      canvas.setAttribute('aria-label', text);
      stepLogged(text);
      var chosen = /: (?:(\d+) moves? a second|full speed)$/.exec(text);
      if (chosen) speed.value = String(chosen[1] ? [1, 2, 5, 20, 100].indexOf(Number(chosen[1])) : 5);
      // Paused, Pause is the button that goes on.
      var paused = /: (paused|back at|i = \d+: (towards|map))/.test(text);
      if (paused || /: (going on|building up|finished)/.test(text)) {
        document.getElementById('pause').textContent = paused ? 'Go on' : 'Pause';
        document.getElementById('pause').setAttribute('aria-pressed', paused ? 'true' : 'false');
      }
      screenName = text.split(':')[0].toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '') || 'picture';
      inRun = paused || /: (going on|building up|finished)/.test(text);
      finishedAndWaiting = /: Finished\. Press anywhere/.test(text);
      screenShown();
      document.getElementById('said').textContent = text;
      var explanation = 'What is the Chaos Game?: ';
      var reading = text.indexOf(explanation) === 0;
      document.getElementById('reading').textContent = reading ? text.slice(explanation.length) : '';
      document.body.classList.toggle('reading', reading);
    },
    chaosOnEnd: function () {
      // The press that ended the program may still be under way (a tap's
      // click comes after it): no click of it lands on the ended page. A
      // click with no pointer (detail 0, as assistive software gives), or
      // after a new press or key (Firefox counts a key's click as one), does.
      var pressedSince = false;
      document.addEventListener('pointerdown', function () { pressedSince = true; }, true);
      document.addEventListener('keydown', function () { pressedSince = true; }, true);
      document.addEventListener('click', function (e) {
        if (!pressedSince && e.detail > 0) {
          e.preventDefault();
          e.stopPropagation();
        }
      }, true);
      document.body.classList.add('ended');
      canvas.setAttribute('aria-label', 'Chaos Game: the program has ended.');
      document.getElementById('said').textContent = 'The program has ended.';
      status.textContent = '';
    },
  };
  status.textContent = '';
  // From its file, as the page's policy wants, and run only if its bytes
  // are the ones checked (the browser has them from its cache).
  var script = document.createElement('script');
  script.src = address('chaos-game.js');
  script.integrity = 'sha256-' + btoa(files['chaos-game.js'].sha256.replace(/../g, function (b) {
    return String.fromCharCode(parseInt(b, 16));
  }));
  script.onerror = function () { damaged('chaos-game.js').catch(function () {}); };
  document.body.appendChild(script);
}, function () {});

// The explorer: its form drives the program's own explorer with settings
// texts, and shows what it says back; the address follows it, so that a
// copied link opens the same picture.
var form = document.getElementById('explorer');
var field = function (id) { return document.getElementById('x-' + id); };
var shown = '';
// The program's command line: the explorer's, when the address is a link to it.
var startArguments = function (hash) {
  var text = settingsOfHash(hash);
  if (text === null) return [];
  return text ? ['--explore', text] : ['--explore'];
};
// The text goes as bytes with their count, a NUL among them too, which the
// reader says as any other byte it cannot read; more than the reader takes
// is cut.
var offer = function (text) {
  if (!window.Module || !Module.ccall) return;
  var bytes = new TextEncoder().encode(text).subarray(0, 65536);
  Module.ccall('chaos_offer_settings', null, ['array', 'number'], [bytes, bytes.length]);
  if (Module.chaosWake) Module.chaosWake(false);
};
// A press queued as if made on the picture, at its corner.
var queuePress = function () {
  if (!window.Module || !Module.chaosEvents) return;
  Module.chaosEvents.push(0, 0, 0, 0, 1, 0, 0, 0);
  if (Module.chaosWake) Module.chaosWake(true);
};
var option = function (select, value, text) {
  var o = document.createElement('option');
  o.value = value;
  o.textContent = text;
  select.appendChild(o);
};
var ruleWords = {}, byHits = {};
// 1,000,000: written by hand, since the browser's number formatting loads
// its locale data on first use, which a first frame should not wait for.
var grouped = function (n) { return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ','); };
function fillExplorer() {
  Module.UTF8ToString(Module._chaos_explorer_tables()).split('\n').forEach(function (line) {
    var f = line.split('\t');
    if (f[0] === 'rule') { option(field('rule'), f[1], f[2]); ruleWords[f[1]] = f[3]; }
    if (f[0] === 'colour') { option(field('colour'), f[1], f[1] + ': ' + f[2]); if (f[3] === '1') byHits[f[1]] = true; }
    if (f[0] === 'shade') {
      var shade = document.createElement('span'), swatch = document.createElement('span');
      swatch.className = 'swatch';
      swatch.style.backgroundColor = f[2];
      shade.appendChild(swatch);
      shade.appendChild(document.createTextNode(f[1]));
      field('shades').insertBefore(shade, field('shades').lastChild);
    }
    if (f[0] === 'preset') option(field('preset'), f[1], f[2]);
    if (f[0] === 'jump') option(field('r'), f[1], f[1]);
  });
  for (var e = 3; e <= 8; ++e) option(field('moves'), '1e' + e, grouped(Math.pow(10, e)));
}
var figures = { square: 4, nebunie: 4, pentagon: 5 };
function showSettings(text) {
  shown = text;
  form.hidden = !text;
  document.body.classList.toggle('exploring', !!text);
  if (!text) {
    if (shared && status.textContent === shared) status.textContent = '';
    document.getElementById('place-done').hidden = true;
    document.body.classList.remove('placing');
    if (location.hash.indexOf('#explore') === 0) history.replaceState(history.state, '', location.pathname + location.search);
    return;
  }
  // The explorer is an entry of its own in the history; its settings
  // change that entry, and add none.
  follow(1);
  history.replaceState(history.state, '', hashOfSettings(text));
  var m = words(text);
  field('v').value = m.pts ? m.pts.split(/[;/]/).length : figures[m.look] || m.v;
  var targets = field('v').value + (m.pts ? ' placed' : '') + (m.maps ? ' maps' : ' targets');
  field('v').setAttribute('aria-valuetext', targets);
  field('v-shown').textContent = targets;
  field('centre').checked = m.centre === '1';
  field('mid').checked = m.mid === '1';
  if (m.r && !Array.prototype.some.call(field('r').options, function (o) { return o.value === m.r; }))
    option(field('r'), m.r, m.r);
  field('r').value = m.r || '';
  field('rule').value = m.rule;
  document.getElementById('x-rule-words').textContent = ruleWords[m.rule] || '';
  field('k').disabled = m.rule !== 'not-round';
  field('k').value = m.k || '';
  field('colour').value = m.colour;
  field('shades').hidden = !byHits[m.colour];
  if (!Array.prototype.some.call(field('moves').options, function (o) { return o.value === m.moves; }))
    option(field('moves'), m.moves, grouped(Number(m.moves)));
  field('moves').value = m.moves;
  field('seed').value = m.seed;
  field('copies').value = String(Number(m.copies || 0));
  field('whole').disabled = !m.view;
  field('text').textContent = text;
  if (document.activeElement !== field('typed')) field('typed').value = text;
  showMaps(m.maps);
  field('link').hidden = true;
}
// What the explorer says beside its settings: the preset they are, what
// was changed, the picture's fingerprint, whether presses place targets.
function showNotes(notes) {
  field('preset').value = notes.preset;
  field('changes').hidden = !notes.changes;
  field('changes').textContent = notes.changes ? 'Changed: ' + notes.changes : '';
  field('picture').hidden = !notes.picture;
  field('fingerprint').textContent = notes.picture;
  field('place').setAttribute('aria-pressed', notes.placing ? 'true' : 'false');
  document.getElementById('place-done').hidden = !notes.placing;
  document.body.classList.toggle('placing', notes.placing);
  // A live region: said when it changes, not each time the notes come.
  if (field('view').textContent !== notes.view) field('view').textContent = notes.view;
}
// The explorer's T where the picture is shown alone: the form's field takes
// the typing, with the settings as they stand.
function typeSettings() {
  var typed = field('typed');
  typed.value = shown;
  typed.scrollIntoView({ block: 'center' });
  typed.focus();
  typed.select();
}
var change = function (key, value) {
  var m = words(shown);
  if (key === 'v') { delete m.look; delete m.pts; delete m.maps; }
  if (value === null) delete m[key];
  else m[key] = value;
  offer(written(m));
};
field('preset').addEventListener('change', function () {
  var name = field('preset').value, m = words(shown);
  if (name) offer('preset=' + name + ' seed=' + m.seed + ' start=' + m.start);
});
field('v').addEventListener('input', function () { field('v-shown').textContent = field('v').value + ' targets'; });
field('v').addEventListener('change', function () { change('v', field('v').value); });
field('centre').addEventListener('change', function () { change('centre', field('centre').checked ? '1' : null); });
field('mid').addEventListener('change', function () { change('mid', field('mid').checked ? '1' : null); });
field('r').addEventListener('change', function () { change('r', field('r').value); });
field('rule').addEventListener('change', function () { change('rule', field('rule').value); });
field('k').addEventListener('change', function () { change('k', field('k').value); });
field('colour').addEventListener('change', function () { change('colour', field('colour').value); });
field('moves').addEventListener('change', function () { change('moves', field('moves').value); });
field('seed').addEventListener('change', function () { change('seed', field('seed').value); });
form.addEventListener('submit', function (e) { e.preventDefault(); });
// Any settings text typed, applied as the program reads it (what it
// changes is said, as on the desktop).
field('typed').addEventListener('change', function () { offer(field('typed').value); });
// A game of maps: each map's seven numbers (a, b, c, d, e, f and the weight
// p, empty for the map's area) in a row of its own; a number changed, a map
// added or taken out, and the game is played with the maps as they stand.
var mapNames = ['a', 'b', 'c', 'd', 'e', 'f', 'p'];
var mapsOfRows = function () {
  return Array.prototype.map.call(field('map-rows').children, function (row) {
    var n = Array.prototype.map.call(row.querySelectorAll('input'), function (i) { return i.value.trim(); });
    if (n[6] === '') n.pop();
    return n.map(function (v) { return v === '' ? '0' : v; }).join(',');
  });
};
var mapsChanged = function (maps) { change('maps', maps.join('/')); };
function showMaps(text) {
  var rows = field('map-rows');
  field('maps').hidden = field('map-add').hidden = !text;
  var maps = text ? text.split('/') : [];
  while (rows.children.length > maps.length) rows.removeChild(rows.lastChild);
  while (rows.children.length < maps.length) {
    var row = document.createElement('div'), i = rows.children.length + 1;
    row.className = 'map';
    row.setAttribute('role', 'group');
    row.setAttribute('aria-label', 'Map ' + i);
    var name = document.createElement('span');
    name.textContent = i;
    name.setAttribute('aria-hidden', 'true');
    row.appendChild(name);
    mapNames.forEach(function (n) {
      var input = document.createElement('input');
      input.type = 'text';
      input.inputMode = 'decimal';
      input.autocomplete = 'off';
      input.setAttribute('aria-label', 'map ' + i + ', ' + n);
      input.placeholder = n;
      input.addEventListener('change', function () { mapsChanged(mapsOfRows()); });
      row.appendChild(input);
    });
    var out = document.createElement('button');
    out.type = 'button';
    out.textContent = '\u2212';
    out.setAttribute('aria-label', 'Take out map ' + i);
    out.addEventListener('click', function () {
      var all = mapsOfRows();
      all.splice(Array.prototype.indexOf.call(rows.children, this.parentNode), 1);
      mapsChanged(all);
    });
    row.appendChild(out);
    rows.appendChild(row);
  }
  maps.forEach(function (map, i) {
    var n = map.split(',');
    Array.prototype.forEach.call(rows.children[i].querySelectorAll('input'), function (input, k) {
      if (document.activeElement !== input) input.value = n[k] === undefined ? '' : n[k];
    });
  });
}
// A new map halves the plane about its corner: it contracts, and can be
// changed from there.
field('map-add').addEventListener('click', function () { mapsChanged(mapsOfRows().concat(['0.5,0,0,0.5,0,0'])); });
// A key queued as if typed, `times` times.
var typeKey = function (code, times) {
  if (!window.Module || !Module.chaosEvents) return;
  for (var i = 0; i < (times || 1); ++i) Module.chaosEvents.push(2, 0, 0, code);
  if (Module.chaosWake) Module.chaosWake(false);
};
// The view and the copies: the explorer's keys z, Z, 0 and y, as if typed
// (y goes round one level, two, none, as many times as the level chosen takes).
field('zoom-in').addEventListener('click', function () { typeKey(122); });
field('zoom-out').addEventListener('click', function () { typeKey(90); });
field('whole').addEventListener('click', function () { typeKey(48); });
field('copies').addEventListener('change', function () {
  var levels = field('copies').options.length, level = Number(words(shown).copies || 0);
  typeKey(121, (Number(field('copies').value) - level + levels) % levels);
});
// The explorer's actions: each button of the group (and the bar's Done
// placing) is one of the explorer's own keys (its data-key), as if typed. One that shows what
// happens in the picture (data-picture: Start, placing targets) brings the
// picture into view; Start gives it the keyboard's focus too, to pause and
// step the build-up.
Array.prototype.forEach.call(document.querySelectorAll('#x-actions [data-key], #place-done'), function (button) {
  button.addEventListener('click', function () {
    if (button.hasAttribute('data-picture')) canvas.scrollIntoView({ block: 'nearest' });
    if (button.getAttribute('data-picture') === 'focus') canvas.focus({ preventScroll: true, focusVisible: false });
    typeKey(button.getAttribute('data-key').charCodeAt(0));
  });
});
// What sharing said, which goes with the explorer it was said on.
var shared = '';
var shareSaid = function (text) { status.textContent = shared = text; };
// Settles once the text is on the clipboard, or is refused.
var toClipboard = function (text) {
  return navigator.clipboard && navigator.clipboard.writeText ? navigator.clipboard.writeText(text) : Promise.reject();
};
// Share: the link (and the picture, where files can be shared) through the
// device's own sharing, where the browser offers it; elsewhere the link copied.
var copyLink = function () {
  var link = location.href;
  var copied = toClipboard(link);
  var show = function () {
    field('link').hidden = false;
    field('link').value = link;
    field('link').select();
    shareSaid('Copy the link shown below.');
  };
  // A clipboard that has not answered soon (a permission asked, a busy
  // browser): the link is shown meanwhile.
  var late = setTimeout(show, 2000);
  copied.then(function () { clearTimeout(late); shareSaid('Link copied.'); }, function () { clearTimeout(late); show(); });
};
var sharing = !!navigator.share;
field('share').textContent = sharing ? 'Share' : 'Copy link';
field('share').addEventListener('click', function () {
  if (!sharing) return copyLink();
  var data = { title: 'Chaos Game', text: field('text').textContent, url: location.href };
  new Promise(function (resolve) {
    canvas.toBlob(function (blob) {
      var file = blob && window.File && new File([blob], 'chaos-game.png', { type: 'image/png' });
      resolve(file && navigator.canShare && navigator.canShare({ files: [file] }) ? file : null);
    }, 'image/png');
  }).then(function (file) {
    if (file) data.files = [file];
    return navigator.share(data);
  }).then(function () { shareSaid('Shared.'); }, function (e) {
    // Closed by the user: nothing to say; refused: the link copied instead.
    if (!e || e.name !== 'AbortError') copyLink();
  });
});
var opener = document.getElementById('explore-open');
opener.hidden = false;
opener.addEventListener('click', function () { offer(''); });

// The history follows the program's screens, one entry a level: the menu,
// then the chooser, the explanation, the credits or the explorer, then a
// drawing. Back asks the program for the screen before; only the menu's
// Back leaves the page. Each entry of the page's own has its level (depth)
// and its place in the history (at), which tells Back from Forward.
var levels = { 'main-menu': 0, 'chooser': 1, 'what-is-the-chaos-game': 1, 'credits': 1, 'explorer': 1 };
var levelOf = function (name) { return name in levels ? levels[name] : 2; };
var depthOf = function (state) { return state && typeof state.depth === 'number' ? state.depth : 0; };
var atOf = function (state) { return state && typeof state.at === 'number' ? state.at : 0; };
var depth = depthOf(history.state);
var here = atOf(history.state);
var inRun = false;        // a build-up paused, or finished on its screen, as said
var finishedAndWaiting = false;  // the explorer's hurried build-up finished, its picture up
var building = false;     // a build-up going on
var runOn = function () { return building || inRun; };
var programLevel = null;  // the level of the screen shown, once there is one
var popsExpected = 0;
var backTo = null;        // the level Back is on its way to
var backTries = 0;
var leaving = false;      // presses are ending a drawing or a build-up
var consumed = false;     // the last press started a run instead
// The addresses of entries Back went on past: their hashes open nothing.
// More than one, since a busy browser may bring an entry's hashchange only
// after Back has gone on to the next.
var passedBy = [];
// Every entry of the page's own has its depth; a link opened from outside
// starts the explorer above the menu's entry.
var startHash = location.hash;
if (!history.state)
  history.replaceState({ depth: 0, at: 0 }, '', location.pathname + location.search + (startArguments(startHash).length ? '' : startHash));
function follow(level) {
  programLevel = level;
  if (level !== depth && history.state && history.state.pasted) {
    // A pasted link's entry is the screen it leads to, or the one shown next.
    depth = level;
    history.replaceState({ depth: depth, at: here }, '', location.href);
  } else if (level > depth) {
    while (depth < level) history.pushState({ depth: ++depth, at: ++here }, '', location.pathname + location.search);
  } else if (level < depth) {
    // The program went back itself (a drawing's press, the explorer's
    // Back): so does the history.
    ++popsExpected;
    history.go(level - depth);
    depth = level;
  }
}
function screenShown() {
  var level = levelOf(screenName);
  if (level !== programLevel || level > depth) follow(level);
  if (leaving) {
    // The explorer's build-up, finished by a press, keeps its picture up
    // for a press of its own.
    if (finishedAndWaiting) {
      queuePress();
      return;
    }
    if (level < 2 && !runOn()) {
      leaving = false;
    } else {
      if (consumed) queuePress();
      consumed = !runOn();
      return;
    }
  }
  if (backTo !== null) {
    if (level <= backTo || ++backTries > 4) backTo = null;
    else goBack();
  }
}
// A drawing, or the explorer's build-up, ended by presses: one ends a
// build-up and its screen, or a finished page; one at a starting point's
// prompt starts the build-up, which the next ends. The drawing of N points
// says nothing between the presses that place its points, and presses do
// nothing while it waits for its number: 4 is typed for it (the digits
// typed before taken back), and while it places them, each press taken is
// followed by the next.
var numberTyped = false, nudging = false;
function endRun() {
  leaving = true;
  consumed = !runOn();
  queuePress();
  if (!nudging) nudge();
}
function nudge() {
  var placing = /: Select your random points$/.test(document.getElementById('said').textContent);
  nudging = leaving && programLevel === 2 && (Module.chaosTyping || placing);
  if (!Module.chaosTyping) numberTyped = false;
  if (!nudging) return;
  if (!Module.chaosEvents.length) {
    if (Module.chaosTyping && !numberTyped) {
      numberTyped = true;
      typeKey(8, 2);
      typeKey(52);
      typeKey(13);
    } else if (placing) {
      queuePress();
    }
  }
  setTimeout(nudge, 50);
}
// A button screen goes back with Escape (the explorer at rest too), the
// explanation and the credits with a press anywhere.
function goBack() {
  if (backTo === null) {
    backTo = programLevel - 1;
    backTries = 0;
  }
  if (screenName === 'chooser' || (screenName === 'explorer' && !runOn())) typeKey(27);
  else if (programLevel === 2 || runOn()) endRun();
  else queuePress();
}
window.addEventListener('popstate', function (e) {
  // An entry without a depth is a link pasted into the address (the
  // hashchange that follows applies it), at the depth of the screen shown.
  if (!e.state) {
    passedBy = [];
    history.replaceState({ depth: depth, at: ++here, pasted: true }, '', location.href);
    return;
  }
  var back = atOf(e.state) < here;
  here = atOf(e.state);
  var to = depthOf(e.state);
  if (popsExpected) {
    --popsExpected;
    depth = to;
    return;
  }
  depth = to;
  if (!back || programLevel === null) return;
  if (to < programLevel) {
    goBack();
  } else {
    // An entry of a screen that is no longer there, left by a pasted link
    // (its own entry took the screen's place): Back goes on past it.
    passedBy.push(location.href);
    history.back();
  }
});
// A link pasted into this page's address, applied at once: the one the
// event names, since the address may already hold the explorer's settings
// of an earlier one. A drawing or the explorer's build-up on the screen is
// ended first, by a press.
window.addEventListener('hashchange', function (e) {
  var passed = passedBy.indexOf(e.newURL);
  if (passed >= 0) {
    passedBy.splice(passed, 1);
    return;
  }
  var text = settingsOfHash(new URL(e.newURL).hash);
  if (text === null) return;
  if (runOn() || programLevel === 2) endRun();
  offer(text);
});

// The picture as the canvas holds it, at the screen's pixels, downloaded
// as a PNG named after the screen and the time, and a number when that
// name was given before.
var screenName = 'menu';
var savedNames = {};
function savePicture() {
  var stamp = new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
  var stem = 'chaos-game-' + screenName + '-' + stamp;
  var name = stem + '.png';
  for (var n = 2; savedNames[name]; ++n) name = stem + '-' + n + '.png';
  savedNames[name] = true;
  canvas.toBlob(function (blob) {
    if (!blob) { status.textContent = 'The picture could not be saved.'; return; }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    status.textContent = 'Saved ' + name + '.';
  }, 'image/png');
}
var saver = document.getElementById('save');
saver.hidden = false;
// In the explorer it saves the game's picture, as the explorer's own Save (W) does.
saver.addEventListener('click', function () {
  if (screenName === 'explorer') typeKey(119);
  else savePicture();
});

// While paused, the last moves in the page's text, as the live region says
// them: a step on adds one, a step back takes the later ones away.
var stepLog = document.getElementById('step-log');
var logged = [];
function stepLogged(text) {
  var step = /: (?:back at )?i = (\d+): (.*)$/.exec(text);
  if (step && !/: slowly, /.test(text)) {
    var n = Number(step[1]);
    logged = logged.filter(function (e) { return e.n < n; }).concat([{ n: n, text: 'i = ' + n + ': ' + step[2] }]).slice(-8);
  } else if (!/: paused /.test(text)) {
    logged = [];
  }
  stepLog.hidden = logged.length === 0;
  stepLog.textContent = '';
  logged.forEach(function (e) {
    var item = document.createElement('li');
    item.textContent = e.text;
    stepLog.appendChild(item);
  });
}

// Every build-up's speed and whether it starts paused, kept by the program
// from one build-up to the next; the speed follows the keys + and - too.
var speed = document.getElementById('speed');
var startPaused = document.getElementById('start-paused');
function runChoices() {
  if (!window.Module || !Module.ccall) return;
  Module.ccall('chaos_run_choices', null, ['number', 'number'],
               [Number(speed.value), startPaused.getAttribute('aria-pressed') === 'true' ? 1 : 0]);
}
speed.addEventListener('change', runChoices);
startPaused.addEventListener('click', function () {
  startPaused.setAttribute('aria-pressed', startPaused.getAttribute('aria-pressed') === 'true' ? 'false' : 'true');
  runChoices();
});
// Ctrl+C (but for a selection or a field's text) and the bar's Copy
// settings: a link to what is shown, which opens the explorer on the same
// game, paused where it is; the text itself is said too.
function showCopied(text) {
  if (!text) {
    status.textContent = 'Nothing to copy here.';
    return;
  }
  var link = location.origin + location.pathname + location.search + hashOfSettings(text);
  toClipboard(link).then(function () { status.textContent = 'Link copied: ' + text; },
              function () { status.textContent = 'Settings: ' + text; });
}
function copyShown() {
  if (window.Module && Module.ccall) Module.ccall('chaos_copy_shown', null, [], []);
}
document.getElementById('copy').addEventListener('click', copyShown);
document.addEventListener('keydown', function (e) {
  if ((e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 's' || e.key === 'S')) {
    e.preventDefault();
    savePicture();
  }
  var editing = /^(INPUT|TEXTAREA|SELECT)$/.test(e.target.tagName) && e.target.id !== 'keys';
  if ((e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 'c' || e.key === 'C') && !editing &&
      !String(window.getSelection())) {
    e.preventDefault();
    copyShown();
  }
});

// While a drawing builds up: Pause (and go on), a step back and on, and
// a slow start, as the keys Space, the arrows and S do.
var steps = document.getElementById('steps');
function buildingUp(on) {
  building = on;
  Array.prototype.forEach.call(steps.querySelectorAll('button'), function (b) { b.disabled = !on; });
  // The focus on a button that goes stays in the bar.
  var gone = on ? document.activeElement && document.activeElement.parentNode === document.getElementById('bar')
                : document.activeElement && document.activeElement.parentNode === steps;
  document.body.classList.toggle('running', on);
  if (gone) document.getElementById(on ? 'pause' : 'explore-open').focus({ preventScroll: true });
}
// The key codes each button sends come from the program (js_run_buttons).
// A pointer's press acts at once, as a key does: the click of a tap comes
// only once the finger is lifted and the tap is recognised, frames later on
// a page that is drawing. The click that ends such a press does not act
// again; one with no press before it (the keyboard's, a screen reader's) does.
['pause', 'step-back', 'step', 'slow'].forEach(function (id) {
  var button = document.getElementById(id), pressed = false;
  button.addEventListener('pointerdown', function (e) {
    if (!e.isPrimary || e.button !== 0 || button.disabled) return;
    pressed = true;
    typeKey(Module.chaosRunButtons[id]);
  });
  button.addEventListener('click', function (e) {
    var endsPress = pressed && e.detail !== 0;
    pressed = false;
    if (!endsPress) typeKey(Module.chaosRunButtons[id]);
  });
});

// The picture takes the height the bar leaves, however many rows it wraps to.
var bar = document.getElementById('bar');
if (window.ResizeObserver) {
  new ResizeObserver(function () {
    document.documentElement.style.setProperty('--bar', Math.ceil(bar.getBoundingClientRect().height) + 'px');
  }).observe(bar);
}

var full = document.getElementById('full');
if (document.fullscreenEnabled) {
  full.hidden = false;
  full.addEventListener('click', function () {
    document.getElementById('stage').requestFullscreen().catch(function () {});
  });
}
})();
