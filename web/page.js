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

  // The games platform of the page: sign-in, the cloud slot and leaderboards, kept today in
  // the browser's own storage (a local player, slots and scores under "korvel.games.").
  // Every answer is a promise of { status, error, player, bytes, playedSeconds, description }.
  const games = (function () {
    const PREFIX = 'korvel.games.';
    const store = window.localStorage;
    const read = (key) => {
      try { return JSON.parse(store.getItem(PREFIX + key)); } catch (e) { return null; }
    };
    const write = (key, value) => store.setItem(PREFIX + key, JSON.stringify(value));
    const toBase64 = (bytes) => {
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    };
    const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    const signedIn = () => read('player');
    const ops = {
      // A player who signed in before is signed in silently. A new sign-in is the player's
      // own act: the game's first sign-in of a visit is its start-up's offer, which this
      // platform, having no sign-in window to show, declines; later ones come from the
      // player's button, and like a browser's sign-in window they must follow a touch.
      signIn: function (r) {
        let player = signedIn();
        const offer = !this.offered;
        this.offered = true;
        if (!player && !r.mayPrompt) return { status: 'notSignedIn', error: 'no player has signed in on this browser' };
        if (!player && offer) return { status: 'cancelled', error: 'the start-up\'s offer to sign in is declined' };
        const touched = !navigator.userActivation || navigator.userActivation.isActive;
        if (!player && !touched) return { status: 'cancelled', error: 'a sign-in needs the player\'s touch' };
        if (!player) write('player', (player = { name: 'Player', since: Date.now() }));
        return { status: 'ok', player: player.name };
      },
      readSlot: function (r) {
        const slot = read('slot.' + r.name);
        if (!slot) return { status: 'notFound' };
        return { status: 'ok', bytes: fromBase64(slot.bytes), playedSeconds: slot.playedSeconds,
                 description: slot.description };
      },
      writeSlot: function (r) {
        write('slot.' + r.name, { bytes: toBase64(r.bytes), playedSeconds: r.playedSeconds,
                                  description: r.description, written: Date.now() });
        return { status: 'ok' };
      },
      deleteSlot: function (r) {
        store.removeItem(PREFIX + 'slot.' + r.name);
        return { status: 'ok' };
      },
      submitScore: function (r) {
        const scores = read('scores.' + r.name) || [];
        scores.push(r.score);
        scores.sort((a, b) => b - a);
        write('scores.' + r.name, scores.slice(0, 100));
        return { status: 'ok' };
      },
    };
    return {
      available: function () {
        try { return !!store; } catch (e) { return false; }
      },
      request: function (r) {
        const op = ops[r.op];
        if (!op) return { status: 'failed', error: 'no such request: ' + r.op };
        if (r.op !== 'signIn' && !signedIn()) return { status: 'notSignedIn', error: 'sign in first' };
        try {
          return op.call(ops, r);
        } catch (e) {
          // A full or refused storage: the game keeps its own save and says the slot failed.
          return { status: 'failed', error: 'the browser storage refused it: ' + e.message };
        }
      },
      // No leaderboard view of its own yet.
      showLeaderboard: function () { return false; },
    };
  })();

  // The 4 x 4 search's pattern tables, fetched once after start-up into the data folder's
  // storage (kept across visits), so a hint never waits for the page to build them. Each is
  // about 0.8 MB compressed; the corner set (classic, snake) comes first.
  const TABLES = ['patterns-4x4-blank15.kpdb', 'patterns-4x4-blank9.kpdb'];
  function fetchTables() {
    const FS = Module.FS;
    const folder = DATA_ROOT + '/patterns';
    const missing = TABLES.filter(function (name) {
      try { FS.stat(folder + '/' + name); return false; } catch (e) { return true; }
    });
    if (!missing.length) return;
    try { FS.mkdirTree(folder); } catch (e) { /* there already */ }
    missing.reduce(function (before, name) {
      return before.then(function () {
        return fetch('patterns/' + name).then(function (answer) {
          if (!answer.ok) throw new Error('HTTP ' + answer.status);
          return answer.arrayBuffer();
        }).then(function (bytes) {
          // Written whole under another name and moved: the game never reads half a table.
          FS.writeFile(folder + '/' + name + '.part', new Uint8Array(bytes));
          FS.rename(folder + '/' + name + '.part', folder + '/' + name);
          marks['table ' + name] = performance.now();
        });
      });
    }, Promise.resolve()).catch(function (error) {
      console.warn('[SOLVER] the pattern tables did not load (' + error.message + '); a 4 x 4 hint builds them');
    });
  }
  function whenIdle(work) {
    if (window.requestIdleCallback) requestIdleCallback(work, { timeout: 5000 });
    else setTimeout(work, 2000);
  }

  window.Module = {
    korvelGames: games,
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
      setTimeout(function () { whenIdle(fetchTables); }, 1500);
      status.remove();
      keepBackEntry();
      sendSafeArea();
    },
    korvelEngineReady: function () {
      window.korvelEngines = (window.korvelEngines || 0) + 1; // a fresh game after a sign-in counts again
      sendSafeArea();
    },
    setStatus: function (text) { if (text && status.isConnected) status.textContent = text; },
    onAbort: function (what) { status.textContent = 'The game stopped: ' + what; },
  };
})();
