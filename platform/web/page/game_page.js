// The page's side of the game (emcc --pre-js: it runs inside the module's scope, before the game
// starts). It sets the game up as a phone's system would: the command line from the address, the
// data and settings folders kept in the browser's IndexedDB, the loop's stack kept between frames,
// the sound unlocked by the first touch, the whole screen on the first tap, and the page's window
// into the running game (window.zombiefps).
'use strict';

var zfPage = window.zombiefps = window.zombiefps || {};

// When the start's steps came, in milliseconds since navigation: this script, and main() (the code
// compiled, the content and the saved files read).
zfPage.startup = {script: performance.now()};
Module['onRuntimeInitialized'] = function () { zfPage.startup.main = performance.now(); };

Module['canvas'] = document.getElementById('canvas');

// A browser without a graphics processor draws WebGL in software, where every pixel of the canvas
// costs in each frame: the page then draws at most zfSoftwarePixels and the browser stretches them to
// the canvas's size on the screen. The game sees this as the screen's pixel ratio, so its screen, its
// layout and the fingers' places all follow.
var zfSoftwarePixels = 640 * 360;
zfPage.pixelRatio = (function () {
  var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') || Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  var screenRatio = function () { return (own && own.get ? own.get.call(window) : own && own.value) || 1; };
  var canvas = Module['canvas'];
  var gl = null;
  // Made here with the game's attributes (no alpha, a depth buffer, no stencil, no multisampling):
  // the browser hands the game this context when it asks, and it is ready by then.
  try { gl = canvas.getContext('webgl2', {alpha: false, depth: true, stencil: false, antialias: false}); } catch (e) {}
  if (!gl) return screenRatio();
  var info = gl.getExtension('WEBGL_debug_renderer_info');
  var renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
  if (!/SwiftShader|llvmpipe|softpipe/i.test(renderer)) return screenRatio();
  var ratio = function () {
    var area = canvas.clientWidth * canvas.clientHeight;
    return area > 0 ? Math.min(screenRatio(), Math.sqrt(zfSoftwarePixels / area)) : screenRatio();
  };
  Object.defineProperty(window, 'devicePixelRatio', {get: ratio, configurable: true});
  return ratio();
})();

// "?scene=level1&ads=none&bot" is "--scene level1 --ads none --bot". The screen is the canvas's
// own size in pixels unless the address names one, so that what the first scene lays out fits the
// page it shows on (a phone's screen is rarely 1280x720).
Module['arguments'] = (function () {
  var args = [];
  var query = new URLSearchParams(location.search);
  query.forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  var canvas = Module['canvas'];
  var ratio = window.devicePixelRatio || 1;
  var width = Math.round(canvas.clientWidth * ratio), height = Math.round(canvas.clientHeight * ratio);
  if (!query.has('screen') && width >= 64 && height >= 64) args.push('--screen', width + 'x' + height);
  return args;
})();

// The sound's AudioContext is made while the game's code downloads and compiles too (as the WebGL
// context above): the first one the game asks for is this one.
(function () {
  var Audio = window.AudioContext || window.webkitAudioContext;
  if (!Audio) return;
  var early = null;
  try { early = new Audio(); } catch (e) { return; }
  var Handed = function (options) {
    if (early && !options) {
      var made = early;
      early = null;
      return made;
    }
    return options ? new Audio(options) : new Audio();
  };
  Handed.prototype = Audio.prototype;
  window.AudioContext = Handed;
  if (window.webkitAudioContext) window.webkitAudioContext = Handed;
})();
Module['print'] = function (text) { console.log(text); };
Module['printErr'] = function (text) { console.warn(text); };

// The game's folders: HOME holds both (XDG_DATA_HOME and XDG_CONFIG_HOME below it), one IndexedDB
// folder read in before the game opens its store.
var zfHome = '/home/player';
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  ENV['HOME'] = zfHome;
  ENV['ZOMBIEFPS_CONTENT'] = '/content';
  FS.mkdirTree(zfHome);
  FS.mount(IDBFS, {}, zfHome);
  addRunDependency('zf-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('storage: the saved progress could not be read from IndexedDB (' + error + '); starting afresh');
    // Files the page hands the game (window.zombiefps.files, path to text): an input timeline or a
    // fill profile for the command line, settings for a test.
    var files = zfPage.files || {};
    Object.keys(files).forEach(function (path) {
      FS.mkdirTree(path.replace(/\/[^\/]*$/, '') || '/');
      FS.writeFile(path, files[path]);
    });
    removeRunDependency('zf-storage');
  });
});

// One copy to IndexedDB at a time; a save during a copy asks for one more after it.
var zfSync = {busy: false, again: false, done: Promise.resolve()};
Module['zfKeepSavedFiles'] = function () {
  if (zfSync.busy) { zfSync.again = true; return; }
  zfSync.busy = true;
  zfSync.done = new Promise(function (resolve) {
    FS.syncfs(false, function (error) {
      if (error) console.error('storage: the saved files could not be copied to IndexedDB (' + error + ')');
      zfSync.busy = false;
      resolve();
      if (zfSync.again) { zfSync.again = false; Module['zfKeepSavedFiles'](); }
    });
  });
};
// Resolves once every save so far is in IndexedDB.
zfPage.saved = function () {
  return zfSync.done.then(function () { return zfSync.busy || zfSync.again ? zfPage.saved() : undefined; });
};

// The game's main loop never returns to main(): the browser calls its turns. Its callers' stack is
// what those turns use, so the stack pointer stays below it instead of where unwinding out of main
// left it (emscripten's exception wrappers reset it on the way out).
Module['postRun'] = (Module['postRun'] || []).concat(function () {
  if (Module['zfLoopStack']) stackRestore(Module['zfLoopStack']);
});

Module['zfFirstFrame'] = function () {
  zfPage.firstFrameMs = performance.now();
  document.body.classList.add('playing');
  // Kept for offline play once the game shows: the copy's downloads do not slow the start.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service_worker.js').catch(function (e) { console.warn('offline play unavailable: ' + e); });
  }
};

// The run's report, as the desktop's --report writes it.
zfPage.report = function () { return JSON.parse(UTF8ToString(_zf_web_report())); };
// The game's memory: what it has allocated and the size of its heap, in bytes.
zfPage.memory = function () { return {inUse: _zf_web_heap_in_use(), heap: HEAP8.length}; };

// The share sheet where the browser has one, else the clipboard; 1 when a sheet shows.
Module['zfShare'] = function (text, subject, title) {
  var copy = function () {
    if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function (e) { console.warn('share: not copied (' + e + ')'); });
  };
  if (!navigator.share) { copy(); return 0; }
  navigator.share({title: subject || title, text: text}).catch(function (e) { if (e.name !== 'AbortError') copy(); });
  return 1;
};

// Browsers start sound only from a touch, a click or a key. Each such gesture resumes the game's
// audio until it plays. Where it cannot (no WebAudio, or a browser that refuses it: its resume then
// fails or never settles), one notice says the game is silent.
(function () {
  var settled = false;
  var waitMs = 1500;
  var notice = function () {
    if (settled) return;
    settled = true;
    var note = document.getElementById('notice');
    if (!note) return;
    note.textContent = 'No sound: this browser does not let the game play any.';
    note.hidden = false;
    setTimeout(function () { note.hidden = true; }, 6000);
  };
  var contexts = function () {
    var list = [];
    if (typeof AL !== 'undefined' && AL.contexts)
      for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) list.push(AL.contexts[id].audioCtx);
    return list;
  };
  var playing = function (all) { return all.every(function (c) { return c.state === 'running'; }); };
  var unlock = function () {
    if (settled) return;
    var all = contexts();
    if (!all.length) {
      if (!window.AudioContext && !window.webkitAudioContext) notice();
      return;
    }
    if (playing(all)) { settled = true; return; }
    all.forEach(function (c) { c.resume().catch(function () {}); });
    setTimeout(function () {
      if (playing(all)) settled = true;
      else notice();
    }, waitMs);
  };
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) { window.addEventListener(type, unlock, true); });
  zfPage.soundState = function () {
    var all = contexts();
    return all.length ? all[0].state : 'none';
  };
})();

// The mouse look holds the pointer (pointer lock) once a click allows it; a finger looks by dragging
// and needs no lock, so a touch never asks for it (the game asks on the next gesture, of any kind).
(function () {
  var canvas = Module['canvas'];
  var touching = false;
  window.addEventListener('touchstart', function () { touching = true; }, true);
  window.addEventListener('mousedown', function () { touching = false; }, true);
  var lock = canvas.requestPointerLock;
  if (lock) canvas.requestPointerLock = function () { if (!touching) return lock.apply(canvas, arguments); };
})();

// A phone's game has the whole screen, in landscape: asked for on the first tap (a browser grants
// both only from a gesture), and again on a tap after the player left full screen.
window.addEventListener('touchend', function () {
  var root = document.documentElement;
  if (document.fullscreenElement || !root.requestFullscreen) return;
  root.requestFullscreen({navigationUI: 'hide'}).then(function () {
    if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
  }).catch(function () {});
}, true);
