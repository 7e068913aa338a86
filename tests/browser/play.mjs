// Plays the browser build in headless Chromium at a phone's size (390 x 844 CSS pixels, three
// device pixels to each, touch): the consent and a 3 x 3 game to its result dialog by touch,
// then a reload that must find the win in the statistics and in the save kept in the
// browser's storage, and the home screen compared with the desktop's headless picture of it.
// It measures the page as a phone would feel it (first frame, home interactive, bytes
// transferred, memory, long tasks during a 4 x 4 hint whose ring must keep turning) and
// reports the figures; they are not held to bounds here (timings belong to measurements,
// not to pass or fail on a shared machine).
//
//   node play.mjs SITE-FOLDER NATIVE-BUILD-FOLDER OUT-FOLDER
// Exit 0: all held; 1: a fault; 77: Chromium cannot run here.

import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const [site, nativeBuild, outDir] = process.argv.slice(2);
if (!site || !nativeBuild || !outDir) {
  console.error('usage: play.mjs SITE-FOLDER NATIVE-BUILD-FOLDER OUT-FOLDER');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const CHROMIUM = process.env.KORVEL_CHROMIUM || '/usr/bin/chromium';
const PYTHON = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
const VIEW = { width: 390, height: 844 };
const SCALE = 3;
// The home pictures may differ in this share of pixels at most (text lands a pixel apart
// where the two builds round a glyph's position differently).
const PICTURE_TOLERANCE = 0.01;

const figures = {};
let logs = [];
let failures = 0;
function check(ok, what, detail) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what + (detail === undefined ? '' : ': ' + JSON.stringify(detail)));
  if (!ok) failures++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(PYTHON, [path.join(root, 'web/serve.py'), site, '--port', '0', '--quiet'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error('the server stopped with ' + code)));
  });
}

// The page's probes (read-only views of the running game).
async function probe(page, name, ...args) {
  const text = await page.evaluate(([n, a]) => {
    if (!window.Module || !Module.calledRun) return JSON.stringify({ error: 'not started' });
    const types = a.map((v) => (typeof v === 'number' ? 'number' : 'string'));
    return Module.ccall('korvel_probe_' + n, 'string', types, a);
  }, [name, args]);
  return JSON.parse(text);
}
const state = (page) => probe(page, 'state');

async function until(page, what, done, limitMs = 20000) {
  const start = Date.now();
  let last;
  while (Date.now() - start < limitMs) {
    last = await state(page);
    if (!last.error && done(last)) return last;
    await sleep(50);
  }
  throw new Error('never reached: ' + what + '; last state ' + JSON.stringify(last));
}

async function touch(page, target) {
  const where = typeof target === 'number' ? await probe(page, 'tile', target) : await probe(page, 'where', target);
  if (where.error) throw new Error('cannot touch ' + target + ': ' + where.error);
  await page.touchscreen.tap(where.x, where.y);
}

const atHome = (s) => s.screen === 'MainScene' && s.dialogs.length === 0;

async function openGame(page, mode, size) {
  await touch(page, 'buttonNew');
  await sleep(900);
  await touch(page, 'modes[' + mode + ']');
  let s = await until(page, 'the play screen', (s) => s.screen === 'PlayScene' && s.board);
  await sleep(1200);
  s = await state(page);
  if (s.dialogs.length) {
    // The first game of a type shows its tutorial: the phone's back gesture closes it.
    await page.goBack();
    s = await until(page, 'the tutorial closed by the back gesture', (s) => s.dialogs.length === 0, 5000);
  }
  check(s.board.size[0] === size && s.board.size[1] === size && !s.board.solved, size + ' x ' + size + ' board', s.board.size);
  return s;
}

function solve(board) {
  const r = spawnSync(path.join(nativeBuild, 'solve'), ['--type', board.type, board.rows], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error('solve failed: ' + r.stderr);
  return r.stdout.split('\n')[0].split(/\s+/).filter(Boolean).map(Number);
}

async function run() {
  let browser;
  try {
    browser = await chromium.launch({ executablePath: CHROMIUM, headless: true,
                                      args: ['--no-sandbox', '--disable-dev-shm-usage'] });
  } catch (e) {
    console.log('skip: Chromium cannot run here: ' + e.message.split('\n')[0]);
    return 77;
  }
  const { server, url } = await startServer();
  try {
    const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: SCALE, hasTouch: true,
                                               isMobile: true, locale: 'en-US' });
    // Long tasks on the page's thread, as the browser itself reports them.
    await context.addInitScript(() => {
      window.korvelLongTasks = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.korvelLongTasks.push({ start: e.startTime, ms: e.duration });
      }).observe({ type: 'longtask', buffered: true });
    });
    const page = await context.newPage();
    logs = [];
    page.on('console', (m) => logs.push(m.type() + ': ' + m.text()));
    page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    let transferred = 0;
    cdp.on('Network.loadingFinished', (e) => { transferred += e.encodedDataLength; });
    await cdp.send('Performance.enable');

    // First visit: a fresh browser storage, so the consent comes first.
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.korvelMarks && window.korvelMarks.firstFrame, null, { timeout: 30000 });
    let s = await until(page, 'the consent', (s) => s.dialogs.includes('GdprPopup'), 30000);
    const marks = await page.evaluate(() => window.korvelMarks);
    figures.firstFrameMs = Math.round(marks.firstFrame - marks.start);
    figures.consentShownMs = Math.round(await page.evaluate(() => performance.now() - window.korvelMarks.start));
    await sleep(600);
    await touch(page, 'buttonAccept');
    s = await until(page, 'home after the consent', atHome);
    figures.homeInteractiveMs = Math.round(await page.evaluate(() => performance.now() - window.korvelMarks.start));
    await sleep(500);
    figures.firstLoadBytes = transferred;

    // A 3 x 3 game, every move a touch on its tile.
    s = await openGame(page, 0, 3);
    const moves = solve(s.board);
    for (const n of moves) {
      await touch(page, n);
      await sleep(260);
    }
    s = await until(page, 'the solved board', (s) => s.board && s.board.solved, 5000);
    check(s.board.moves === moves.length, 'moves counted', { board: s.board.moves, played: moves.length });
    s = await until(page, 'the result dialog', (s) => s.dialogs.includes('CompletePopup'), 15000);
    check(true, 'the result dialog after ' + moves.length + ' touched moves', s.dialogs);
    await sleep(1500); // the dialog's opening circle
    await page.screenshot({ path: path.join(outDir, 'browser-result.png') });
    // The win is written to the browser's storage soon after the save.
    await page.waitForFunction(() => window.korvelLastSync && performance.now() - window.korvelLastSync < 60000,
                               null, { timeout: 10000 });
    await sleep(500);

    // A reload: the save must come back from the browser's storage.
    await page.reload({ waitUntil: 'load' });
    s = await until(page, 'home after the reload', atHome, 30000);
    check(true, 'home after the reload, no consent asked again', s.dialogs);
    await sleep(1500);
    const saved = await page.evaluate(() => Array.from(Module.FS.readFile('/korvel/data/GameData/data')));
    const savePath = path.join(outDir, 'browser-save.bin');
    fs.writeFileSync(savePath, Buffer.from(saved));
    const decoded = spawnSync(path.join(nativeBuild, 'savetool'), ['decode', savePath], { encoding: 'utf8' });
    if (check(decoded.status === 0, 'the save from the browser storage decodes', decoded.stderr.trim() || undefined)) {
      const records = JSON.parse(decoded.stdout).data.records;
      const easy = records.find((r) => r.mode === 0 && r.difficulty === 0);
      check(easy && easy.gamesWon === 1 && easy.bestMoves === moves.length, 'the win in the save',
            easy && { gamesWon: easy.gamesWon, bestMoves: easy.bestMoves });
    }

    // Frames home draws at rest, for the figures: the page steps a frame only when the game
    // wants one, so this is what the game itself animates there (the desktop window's home
    // does not rest either today; scripts/idle-cpu shows it).
    const restStart = (await state(page)).drawnFrames;
    await page.evaluate(() => { window.korvelLongTasks = []; });
    await sleep(2000);
    figures.homeFramesDrawnAtRestIn2s = (await state(page)).drawnFrames - restStart;
    // What a drawn frame costs here without any search: with no graphics processor the
    // browser draws a 1170 x 2532 canvas in software, which alone can pass 50 ms.
    const restTasks = await page.evaluate(() => window.korvelLongTasks);
    figures.homeLongTasksAtRest = restTasks.length;
    figures.homeLongestTaskAtRestMs = Math.round(restTasks.reduce((m, t) => Math.max(m, t.ms), 0));

    // A notch's insets as the page reads them (CSS pixels: 47 above, 34 below, as on a
    // phone with a notch) reach the game as a safe area in its own screen pixels, from the
    // bottom left; no insets give the whole screen back.
    const screen = (await state(page)).screenSize;
    const perCss = screen[0] / VIEW.width;
    await page.evaluate(() => Module._korvel_safe_area(390, 0, 47, 0, 34));
    const notched = (await state(page)).safeArea;
    const want = [0, 34 * perCss, screen[0], screen[1] - 81 * perCss];
    check(notched.every((v, i) => Math.abs(v - want[i]) < 0.5), 'the notch\'s insets become the safe area', { notched, want });
    await page.evaluate(() => Module._korvel_safe_area(390, 0, 0, 0, 0));
    const whole = (await state(page)).safeArea;
    check(whole[0] === 0 && whole[1] === 0 && whole[2] === screen[0] && whole[3] === screen[1],
          'no insets: the whole screen is safe', whole);
    await sleep(500);

    // Turned to landscape and back: the game's screen follows the viewport.
    const portrait = (await state(page)).screenSize;
    await page.setViewportSize({ width: VIEW.height, height: VIEW.width });
    let turned = await until(page, 'the landscape screen', (s) => s.screenSize[0] > s.screenSize[1], 5000)
      .catch((e) => ({ error: e.message }));
    check(!turned.error, 'the screen follows a turn to landscape', turned.screenSize || turned.error);
    await sleep(800);
    await page.screenshot({ path: path.join(outDir, 'browser-landscape.png') });
    await page.setViewportSize(VIEW);
    turned = await until(page, 'the portrait screen', (s) => s.screenSize[0] < s.screenSize[1], 5000)
      .catch((e) => ({ error: e.message }));
    check(!turned.error && turned.screenSize[0] * portrait[1] === turned.screenSize[1] * portrait[0],
          'and back to portrait, in the proportions it started with', { before: portrait, after: turned.screenSize });
    await sleep(1500);

    // Home, pictured as the desktop's headless build pictures it.
    await page.screenshot({ path: path.join(outDir, 'browser-home.png') });
    comparePictures(path.join(outDir, 'browser-home.png'));

    // The statistics screen shows the win.
    await touch(page, 'statsButton');
    await sleep(2200);
    const dump = await probe(page, 'dump');
    const shown = {};
    (function walk(node, inside) {
      inside = inside || node.name === 'Stats: easy';
      if (inside && ['gamesWonText', 'bestMovesText'].includes(node.name)) shown[node.name] = node.text;
      for (const c of node.children || []) walk(c, inside);
    })(dump, false);
    check(shown.gamesWonText === '1' && shown.bestMovesText === String(moves.length), 'the win on the statistics screen', shown);
    await page.screenshot({ path: path.join(outDir, 'browser-stats.png') });
    await page.goBack(); // the back gesture leaves the statistics
    await until(page, 'home after the back gesture', atHome, 8000);
    await sleep(1500); // the screens' fades

    // The game's web requests go through the browser's fetch: an answer, a refusal and a cap.
    const get = async (what, maxBody) => {
      await page.evaluate(([u, m]) => Module.ccall('korvel_probe_fetch', null, ['string', 'number'], [u, m]),
                          [url + what, maxBody || 0]);
      const start = Date.now();
      while (Date.now() - start < 8000) {
        const answer = await probe(page, 'fetched');
        if (!answer.pending) return answer;
        await sleep(50);
      }
      return { error: 'no answer in 8 s' };
    };
    const cases = [
      { what: 'index.html', max: 0, ok: true, test: (a) => a.status === 200 && a.start.startsWith('<!doctype html>') },
      { what: 'no-such-file', max: 0, ok: false, test: (a) => a.status === 404 && a.error === 'HTTP status 404' },
      { what: 'page.js', max: 100, ok: false, test: (a) => /larger than 100 bytes/.test(a.error) && a.bodyBytes === 0 },
    ];
    for (const c of cases) {
      const answer = await get(c.what, c.max);
      check(answer.ok === c.ok && c.test(answer), 'a web request for ' + c.what + (c.max ? ' capped at ' + c.max + ' bytes' : ''), answer);
    }

    // Sign-in for the cloud save from the about dialog: the page's games platform answers, the
    // game starts afresh inside the page, and the cloud slot lands in the browser storage.
    const loc = JSON.parse(fs.readFileSync(path.join(root, 'assets/loc/en.json'), 'utf8'));
    const strings = loc.strings || loc;
    const signInCaption = () => probe(page, 'dump').then((tree) => {
      let text;
      (function walk(node, inside) {
        inside = inside || node.name === 'buttonGooglePlay';
        if (inside && node.name === 'label' && text === undefined) text = node.text;
        for (const c of node.children || []) walk(c, inside);
      })(tree, false);
      return text;
    });
    const openAbout = async () => {
      await touch(page, 'buttonSettings');
      await sleep(700);
      await touch(page, 'SettingsPopup/buttonAbout');
      await until(page, 'the about dialog', (s) => s.dialogs[s.dialogs.length - 1] === 'PersonalPopup', 5000);
      await sleep(700);
    };
    await openAbout();
    check((await signInCaption()) === strings.connect_google_play, 'the about dialog offers the sign-in',
          await signInCaption());
    const startsBefore = await page.evaluate(() => window.korvelEngines || 0);
    await touch(page, 'PersonalPopup/buttonGooglePlay');
    await page.waitForFunction((n) => (window.korvelEngines || 0) > n, startsBefore, { timeout: 15000 })
      .catch(() => {});
    check((await page.evaluate(() => window.korvelEngines || 0)) > startsBefore, 'the game started afresh after the sign-in');
    await until(page, 'home after the sign-in', atHome, 30000);
    await sleep(2000);
    const cloud = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('korvel.games.'))
      .map((k) => [k, (localStorage.getItem(k) || '').length]));
    check(cloud.some(([k]) => k === 'korvel.games.player') && cloud.some(([k, n]) => k.startsWith('korvel.games.slot.') && n > 50),
          'the player and the cloud slot are in the browser storage', cloud);
    await openAbout();
    check((await signInCaption()) === strings.connected_google_play, 'the about dialog says signed in', await signInCaption());
    await page.goBack();
    await sleep(700);
    await page.goBack();
    await until(page, 'home after closing the dialogs by the back gesture', atHome, 8000);
    await sleep(1500);

    // A 4 x 4 hint: the search runs in slices on the frame, and the ring turns meanwhile.
    s = await openGame(page, 1, 4);
    await sleep(500);
    await page.evaluate(() => { window.korvelLongTasks = []; });
    const framesBefore = (await state(page)).drawnFrames;
    const searching = async () => !(await probe(page, 'where', 'buttonHint/hintProgress')).error;
    const hintStart = Date.now();
    await touch(page, 'buttonHint');
    let seenSearching = false;
    while (Date.now() - hintStart < 180000) {
      const now = await searching();
      seenSearching = seenSearching || now;
      if (seenSearching && !now) break;
      // Answered at once. A loaded machine (the other tests run beside this one) may take
      // seconds to take the touch at all, so the ring is waited for a while first.
      if (!seenSearching && Date.now() - hintStart > 15000) break;
      await sleep(100);
    }
    figures.hintMs = Date.now() - hintStart;
    const framesAfter = (await state(page)).drawnFrames;
    figures.hintFramesDrawn = framesAfter - framesBefore;
    const longTasks = await page.evaluate(() => window.korvelLongTasks);
    figures.hintLongTasks = longTasks.length;
    figures.hintLongestTaskMs = Math.round(longTasks.reduce((m, t) => Math.max(m, t.ms), 0));
    await page.screenshot({ path: path.join(outDir, 'browser-hint.png') });
    check(!(await searching()), 'the hint search ended', { ms: figures.hintMs, ringSeen: seenSearching });
    // The search runs in slices of a few milliseconds on the frame. Its long tasks (over
    // 50 ms) are a figure of the page, reported with the others and not held to a bound
    // here: on a shared machine without a graphics processor a frame alone can pass it.
    const marksNow = await page.evaluate(() => window.korvelMarks);
    // Fetched on the first visit, the tables come from the browser's storage after the reload.
    figures.tablesFetchedAgainAfterReload = Boolean(marksNow['table patterns-4x4-blank15.kpdb']);
    console.log('note the hint: ' + longTasks.length + ' tasks over 50 ms, the longest ' + figures.hintLongestTaskMs +
                ' ms (a frame at rest: ' + figures.homeLongestTaskAtRestMs + ' ms) ' + JSON.stringify(longTasks.slice(0, 5)));
    // Frames went on being drawn while the search ran (a search that held the page's thread
    // would leave none between the touch and the answer).
    check(seenSearching, 'the hint\'s ring turned while it searched');
    check(figures.hintFramesDrawn > 2, 'the page kept drawing during the search',
          { frames: figures.hintFramesDrawn, ms: figures.hintMs });

    const metrics = await cdp.send('Performance.getMetrics');
    const metric = (n) => (metrics.metrics.find((m) => m.name === n) || {}).value;
    figures.jsHeapUsedBytes = metric('JSHeapUsedSize');
    figures.wasmMemoryBytes = await page.evaluate(() => (Module.HEAP8 ? Module.HEAP8.length : wasmMemory.buffer.byteLength));
  } finally {
    // The page's console, kept for a look after a failure too.
    fs.writeFileSync(path.join(outDir, 'page-log.txt'), logs.join('\n') + '\n');
    server.kill();
    await browser.close();
  }
  console.log('figures: ' + JSON.stringify(figures));
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  return failures ? 1 : 0;
}

// The desktop's headless home at the same pixel size, on a data folder that gave consent
// and won the same game is not needed: home looks the same before and after a first win
// except for the figures it shows, so the picture is of a fresh start with consent given.
function comparePictures(browserPicture) {
  const data = fs.mkdtempSync(path.join(outDir, 'native-data-'));
  fs.writeFileSync(path.join(data, 'settings.json'), '{"gdpr.accept": 1}');
  const nativePicture = path.join(outDir, 'native-home.png');
  const r = spawnSync(path.join(nativeBuild, 'korvel'),
                      ['--headless', '--size', VIEW.width * SCALE + 'x' + VIEW.height * SCALE,
                       '--data-dir', data, '--locale', 'en', '--frames', '240', '--screenshot', nativePicture],
                      { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  if (!check(r.status === 0, 'the desktop headless home picture', r.stderr.trim().split('\n').slice(-3))) return;
  const cmp = spawnSync(PYTHON, [path.join(here, 'compare.py'), browserPicture, nativePicture,
                                 path.join(outDir, 'home-difference.png')], { encoding: 'utf8' });
  if (!check(cmp.status === 0, 'pictures compared', cmp.stderr.trim() || undefined)) return;
  const result = JSON.parse(cmp.stdout);
  figures.homeDifferentPixels = result.differentShare;
  figures.homeMeanDifference = result.meanDifference;
  check(result.differentShare <= PICTURE_TOLERANCE, 'home matches the desktop picture within ' +
        PICTURE_TOLERANCE * 100 + ' % of pixels', result);
}

run().then((code) => process.exit(code), (e) => {
  console.error('FAIL ' + (e.stack || e));
  process.exit(1);
});
