// The page's scripts where they need no page: the explorer's link read and
// written (link.js), and the keys the program takes (library.js, loaded as
// Emscripten loads a library, into an object of functions).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { runInNewContext } from 'node:vm';

const source = (name) => readFileSync(new URL(`../../src/platform/web/${name}`, import.meta.url), 'utf8');

const { chaosLink } = (() => {
  const context = {};
  runInNewContext(source('link.js'), context);
  return context;
})();

// The library's functions, run against a Module of the test's own.
const library = (() => {
  const context = { LibraryManager: { library: {} }, mergeInto: (into, items) => Object.assign(into, items) };
  runInNewContext(source('library.js'), context);
  const functions = context.LibraryManager.library;
  context.chaosKeys = functions.$chaosKeys;
  context.Module = {};
  context.HEAP32 = new Int32Array(16);
  return { ...functions, Module: context.Module, HEAP32: context.HEAP32 };
})();

test('an address opens the explorer on the settings its fragment holds', () => {
  for (const [hash, settings] of [
    ['', null],
    ['#menu', null],
    ['#about#explore?v=5', null],
    ['#explore', ''],
    ['#explore?', ''],
    ['#explore?v=5&r=1/2&seed=3', 'v=5&r=1/2&seed=3'],
    ['#explore?seed%3D3&colour=by%20target', 'seed=3&colour=by target'],
    ['#explore?pts=1,2;3,4&r=50%', 'pts=1,2;3,4&r=50%'],  // not well encoded: read as it stands
    // As a form writes them: `+` a space, `%2B` a plus.
    ['#explore?v=5+r=1/phi+seed=3', 'v=5 r=1/phi seed=3'],
    ['#explore?seed=%2B3+v=4', 'seed=+3 v=4'],
    ['#explore?r=50%+v=4', 'r=50% v=4'],
  ])
    assert.equal(chaosLink.settingsOfHash(hash), settings, hash);
});

test('a settings text written into a link and read back is the same words', () => {
  const text = 'v=5 r=1/phi rule=not-round k=2 colour=target moves=1e5 seed=42 start=0,0';
  const hash = chaosLink.hashOfSettings(text);
  assert.equal(hash, '#explore?v=5&r=1/phi&rule=not-round&k=2&colour=target&moves=1e5&seed=42&start=0,0');
  const read = chaosLink.settingsOfHash(encodeURI(hash));
  assert.equal(read.split('&').join(' '), text);
  assert.equal(chaosLink.hashOfSettings('seed=+3 v=4'), '#explore?seed=%2B3&v=4');
  assert.equal(chaosLink.settingsOfHash(chaosLink.hashOfSettings('seed=+3 v=4')), 'seed=+3&v=4');
});

test('the words of a settings text: in order, the last of a name kept, what is no word left out', () => {
  assert.deepEqual(Object.entries(chaosLink.words('v=5 junk =3 r=1/2 v=7  seed=')),
                   [['v', '7'], ['r', '1/2'], ['seed', '']]);
  assert.equal(chaosLink.written({ preset: 'fern', seed: '3' }), 'preset=fern seed=3');
});

test('the program takes the keys it reads, and leaves the rest to the browser', () => {
  const none = { ctrlKey: false, metaKey: false, altKey: false, isComposing: false };
  const cases = [
    // key, modifiers, where it is pressed, the code taken (0: none)
    ['a', {}, 'page', 97],
    ['A', {}, 'picture', 65],
    ['é', {}, 'page', 233],
    ['ÿ', {}, 'page', 255],
    ['Ā', {}, 'page', 0],  // the first past the program's 0-255
    ['€', {}, 'page', 0],
    [' ', {}, 'picture', 32],
    ['Enter', {}, 'page', 13],
    ['Backspace', {}, 'field', 8],
    ['Escape', {}, 'picture', 27],
    ['5', {}, 'field', 0],  // the field's input event brings it
    ['ArrowLeft', {}, 'picture', 256],
    ['ArrowDown', {}, 'picture', 259],
    ['ArrowLeft', { shiftKey: true }, 'picture', 266],
    ['ArrowDown', { shiftKey: true }, 'picture', 269],
    ['ArrowLeft', {}, 'page', 0],
    ['Tab', {}, 'picture', 0],
    ['F11', {}, 'page', 0],
    ['s', { ctrlKey: true }, 'page', 0],
    ['z', { ctrlKey: true }, 'picture', 264],
    ['Z', { ctrlKey: true, shiftKey: true }, 'page', 265],
    ['z', { metaKey: true }, 'page', 264],
    ['z', { ctrlKey: true }, null, 0],  // a field of the page's form undoes its own typing
    ['a', { altKey: true }, 'picture', 0],
    ['a', { metaKey: true }, 'picture', 0],
    ['a', { isComposing: true }, 'field', 0],
    ['a', {}, null, 0],
    ['Enter', {}, null, 0],
  ];
  for (const [key, modifiers, place, code] of cases)
    assert.equal(library.$chaosKeys.code({ ...none, ...modifiers, key }, place), code, `${key} ${JSON.stringify(modifiers)} at ${place}`);
});

test('a run key is taken out of the queue, first come first, the rest left in order', () => {
  const key = (code) => [2, 0, 0, code];
  const press = [1, 10, 20, 0];
  // The run's keys, as the program hands them over: Space, S, s and the arrows here.
  const runKeys = [32, 83, 115, 256, 257];
  library.HEAP32.set(runKeys, 4);
  for (const [queued, taken, left] of [
    [[...key(97), ...press, ...key(257), ...key(32)], 257, [...key(97), ...press, ...key(32)]],
    [[...key(83), ...key(115)], 83, key(115)],
    [[...key(256)], 256, []],
    [[...key(97), ...key(258), ...key(13), ...press], 0, [...key(97), ...key(258), ...key(13), ...press]],
    [[0, 32, 32, 32, 1, 257, 257, 257], 0, [0, 32, 32, 32, 1, 257, 257, 257]],  // a move and a press at x = 32, 257
  ]) {
    library.Module.chaosEvents = [...queued];
    assert.equal(library.js_take_run_key(4 * 4, runKeys.length), taken);
    assert.deepEqual(library.Module.chaosEvents, left);
  }
});

test('a press that counts or Enter is waiting, a middle press or another key is not', () => {
  for (const [queued, waiting] of [
    [[1, 10, 20, 0], 1],
    [[1, 10, 20, 2], 1],
    [[1, 10, 20, 1], 0],
    [[2, 0, 0, 13], 1],
    [[2, 0, 0, 32, 0, 13, 13, 13], 0],  // a move at x = 13
  ]) {
    library.Module.chaosEvents = [...queued];
    assert.equal(library.js_press_waiting(), waiting, JSON.stringify(queued));
  }
});
