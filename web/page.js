// The page around the game: the data folder in the browser's storage (IndexedDB), the canvas
// at the viewport's size, the page's own events turned into the game's (hidden page, back
// gesture, safe area) and the game-services bridge. Loaded before korvel.js, which reads
// the Module object made here.
'use strict';

(function () {
  const DATA_ROOT = '/korvel';
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const marks = (window.korvelMarks = { start: performance.now() });
  let syncing = false;
  let syncAgain = false;
  let syncTimer = 0;

  // Writes the data folder back to IndexedDB; a change during a write is written after it.
  function persist() {
    if (typeof FS === 'undefined' && !Module.FS) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('[DATA] writing the data folder to the browser storage failed', error);
      else window.korvelLastSync = performance.now();
      if (syncAgain) {
        syncAgain = false;
        persist();
      }
    });
  }
  // Every write under the data folder asks for one write-back soon after (a save writes a
  // temporary file and moves it over the old one: one write-back for both).
  function changed(path) {
    if (!path || path.indexOf(DATA_ROOT + '/') !== 0) return;
    if (syncTimer) return;
    syncTimer = setTimeout(function () {
      syncTimer = 0;
      persist();
    }, 0);
  }

  // The file system's writing calls, wrapped: each change under the data folder is noted.
  function watchWrites(FS) {
    const wrap = function (name, pathOf) {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        changed(pathOf.apply(null, arguments));
        return result;
      };
    };
    wrap('write', function (stream) { return stream && stream.path; });
    wrap('rename', function (from, to) { return to; });
    wrap('unlink', function (path) { return safeAbsolute(FS, path); });
    wrap('rmdir', function (path) { return safeAbsolute(FS, path); });
    wrap('mkdir', function (path) { return safeAbsolute(FS, path); });
  }
  function safeAbsolute(FS, path) {
    if (typeof path !== 'string') return '';
    return path.charAt(0) === '/' ? path : FS.cwd() + '/' + path;
  }

  function cssSize() {
    const vv = window.visualViewport;
    return { w: Math.round(vv ? vv.width : window.innerWidth), h: Math.round(vv ? vv.height : window.innerHeight) };
  }

  function sendSafeArea() {
    if (!Module.calledRun || !Module._korvel_safe_area) return;
    const style = getComputedStyle(document.getElementById('insets'));
    const px = (v) => parseFloat(v) || 0;
    Module._korvel_safe_area(canvas.clientWidth || cssSize().w, px(style.paddingLeft), px(style.paddingTop),
                             px(style.paddingRight), px(style.paddingBottom));
  }

  // The phone's back gesture: a history entry of our own is kept on top; going back from it
  // is the back key, and the entry is put back.
  function keepBackEntry() {
    if (!history.state || !history.state.korvel) history.pushState({ korvel: true }, '');
  }
  window.addEventListener('popstate', function () {
    if (Module._korvel_back_key) Module._korvel_back_key();
    history.pushState({ korvel: true }, '');
  });

  document.addEventListener('visibilitychange', function () {
    if (!Module._korvel_page_hidden || !Module.calledRun) return;
    Module._korvel_page_hidden(document.hidden ? 1 : 0);
    if (document.hidden) persist();
  });
  window.addEventListener('pagehide', persist);
  window.addEventListener('resize', sendSafeArea);
  window.addEventListener('orientationchange', function () { setTimeout(sendSafeArea, 100); });

  const size = cssSize();
  const query = new URLSearchParams(location.search);
  const args = ['--size', size.w + 'x' + size.h];
  if (query.get('locale')) args.push('--locale', query.get('locale'));

  // The CJK faces the game's language needs (regular and bold), cut to what that language
  // writes; the other languages' never load. The language is the one the page is asked for,
  // else the browser's.
  function cjkFolderFor(language) {
    const tag = (language || '').toLowerCase();
    if (tag.startsWith('ja')) return 'ja';
    if (tag.startsWith('ko')) return 'ko';
    if (/^zh[-_](hant|tw|hk|mo)/.test(tag)) return 'zh-Hant';
    if (tag.startsWith('zh')) return 'zh-Hans';
    return null;
  }
  function fetchCjkFonts(FS) {
    const language = query.get('locale') || (navigator.languages && navigator.languages[0]) || navigator.language;
    const folder = cjkFolderFor(language);
    if (!folder) return;
    FS.mkdirTree('/fonts-lang');
    ['NotoSansCJK-Regular.otf', 'NotoSansCJK-Bold.otf'].forEach(function (file) {
      const dependency = 'korvel-font-' + file;
      Module.addRunDependency(dependency);
      fetch('fonts/' + folder + '/' + file).then(function (answer) {
        if (!answer.ok) throw new Error('HTTP ' + answer.status);
        return answer.arrayBuffer();
      }).then(function (bytes) {
        FS.writeFile('/fonts-lang/' + file, new Uint8Array(bytes));
      }).catch(function (error) {
        console.error('Fonts: ' + folder + '/' + file + ' did not load (' + error.message +
                      '); that text draws with the interface fonts');
      }).finally(function () {
        marks.cjkFonts = performance.now();
        Module.removeRunDependency(dependency);
      });
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    preRun: [function () {
      const FS = Module.FS;
      FS.mkdir(DATA_ROOT);
      FS.mount(Module.IDBFS || IDBFS, {}, DATA_ROOT);
      Module.ENV.KORVEL_DATA_DIR = DATA_ROOT + '/data';
      fetchCjkFonts(FS);
      Module.addRunDependency('korvel-storage');
      FS.syncfs(true, function (error) {
        if (error) console.error('[DATA] reading the data folder from the browser storage failed', error);
        watchWrites(FS);
        marks.storageReady = performance.now();
        Module.removeRunDependency('korvel-storage');
      });
    }],
    korvelPersist: persist,
    korvelMark: function (name) { if (!marks[name]) marks[name] = performance.now(); },
    korvelPageReady: function () {
      marks.mainLoop = performance.now();
      status.remove();
      keepBackEntry();
      sendSafeArea();
    },
    korvelEngineReady: function () { sendSafeArea(); },
    setStatus: function (text) { if (text && status.isConnected) status.textContent = text; },
    onAbort: function (what) { status.textContent = 'The game stopped: ' + what; },
  };
})();
