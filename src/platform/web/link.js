// The explorer's link: the address's fragment `#explore?WORD=VALUE&...`
// holds a settings text, its words joined by `&`, which the program reads
// as it reads spaces. Nothing here needs a page, so Node tests it. A classic
// script, like page.js, which uses it.
var chaosLink = (function () {
'use strict';

// The settings text an address's fragment opens the explorer on ('' for the
// explorer's last game), or null for a fragment that is no explorer link.
// As a form writes them, `+` is a space and `%2B` a plus. A fragment that
// is not well percent-encoded is read as it stands, its `+` spaces still.
function settingsOfHash(hash) {
  if (hash.indexOf('#explore') !== 0) return null;
  const q = hash.indexOf('?');
  let text = q < 0 ? '' : hash.slice(q + 1).replace(/\+/g, ' ');
  try {
    text = decodeURIComponent(text);
  } catch (e) {}
  return text;
}

// The fragment of a link to these settings (a plus in them written `%2B`).
const hashOfSettings = (text) => '#explore?' + text.replace(/\+/g, '%2B').split(' ').join('&');

// The words of a settings text as an object, WORD to VALUE, in their order.
function words(text) {
  const m = {};
  text.split(' ').forEach((w) => {
    const i = w.indexOf('=');
    if (i > 0) m[w.slice(0, i)] = w.slice(i + 1);
  });
  return m;
}

// A settings text of such words.
const written = (m) => Object.keys(m).map((k) => k + '=' + m[k]).join(' ');

return { settingsOfHash: settingsOfHash, hashOfSettings: hashOfSettings, words: words, written: written };
})();
