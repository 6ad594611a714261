// The browser build played in headless Chromium, as a person plays it: on a
// phone held upright and on a phone turned sideways (touch: taps, a drag,
// a pinch, held touch keys), and on a desktop (mouse, its wheel, keyboard). Each
// run starts from a fresh profile: the title screen shows, world 1 and its
// first level are chosen where their buttons are drawn, the block its
// solution places is dragged from its palette icon onto its cell, play
// (right held, a jump wherever the player is stopped) reaches the door and
// the level-complete screen, and the medal survives a reload of the page.
// On the desktop a costume picked in the wardrobe is still worn after the
// tab is closed right there and the game opened again.
//
// Buttons are found through the game's own dump (Module.ccall('bw_dump')):
// the boxes of the instances in GUI coordinates, the touch keys' rectangles
// and where the picture lies in the canvas.
//
//   node tests/web/browser_test.mjs            (after scripts/build-web.sh)
//
// BW_WEB_SITE: the built site (default build-web/site beside the sources);
// BW_WEB_SHOTS: a folder for screenshots of the title, place mode, play
// with the touch keys and the level-complete screen in every run;
// BW_CHROMIUM: the browser (default: chromium on PATH); BW_WEB_RUNS: some
// of the runs by name (phone-portrait,phone-landscape,desktop).
// Exits 77 (skipped) with a message when there is no web build or no
// browser to drive it.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const SKIPPED = 77;
const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.BW_WEB_SITE || path.join(here, '../../build-web/site'));
const shots = process.env.BW_WEB_SHOTS ? path.resolve(process.env.BW_WEB_SHOTS) : '';

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(SKIPPED);
}

if (!fs.existsSync(path.join(site, 'blockwright.wasm')))
  skip(`no web build at ${site} (scripts/build-web.sh builds it, in about 10 minutes the first time)`);
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  skip('playwright-core is not installed (npm ci in tests/web; scripts/build-web.sh does it)');
}
function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const p = path.join(dir, name);
    try {
      fs.accessSync(p, fs.constants.X_OK);
      return p;
    } catch {}
  }
  return '';
}
const browserPath = process.env.BW_CHROMIUM || findOnPath('chromium') || findOnPath('chromium-browser');
if (!browserPath) skip('no chromium on PATH (Debian: apt-get install chromium; or set BW_CHROMIUM)');

// ---------------------------------------------------------------- the site

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) {
      res.writeHead(403).end();
      return;
    }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ------------------------------------------------------ talking to the game

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function dump(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(Module.ccall('bw_dump', 'string', [], []));
    } catch {
      return {};
    }
  });
}

// Waits until `test(dump)` holds; returns that dump, or null after `ms`.
async function waitFor(page, test, ms = 20000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const d = await dump(page);
    if (d.instances && test(d)) return d;
    await sleep(50);
  }
  return null;
}

const instances = (d, type) => (d.instances || []).filter((i) => i.type === type);
const findButton = (d, type, field, value) =>
  instances(d, type).find((i) => i.bbox && String(i.fields[field]) === value);

// Page (CSS) pixel of a GUI point: through the picture's place in the
// window and the window's size against the page's.
function guiToPage(d, page, gx, gy) {
  const vp = page.viewportSize();
  const rx = d.viewport.x + (gx / d.gui_size.w) * d.viewport.w;
  const ry = d.viewport.y + (gy / d.gui_size.h) * d.viewport.h;
  return [(rx * vp.width) / d.window.w, (ry * vp.height) / d.window.h];
}
function worldToGui(d, wx, wy) {
  return [((wx - d.camera.left) / d.camera.width) * d.gui_size.w, ((wy - d.camera.top) / d.camera.height) * d.gui_size.h];
}
const centre = (b) => [(b[0] + b[2]) / 2, (b[1] + b[3]) / 2];

// Fingers through the DevTools protocol. A start or a move lists every
// finger down, and the browser reports what changed since the last event;
// an end lists the fingers that are lifted (left out of a move, a finger
// would stay down).
class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }
  async send(type, points = this.down) {
    const touchPoints = [...points].map(([id, [x, y]]) => ({ id, x, y }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async press(id, x, y) {
    this.down.set(id, [x, y]);
    await this.send('touchStart');
  }
  async move(id, x, y) {
    this.down.set(id, [x, y]);
    await this.send('touchMove');
  }
  async release(id) {
    const lifted = new Map([[id, this.down.get(id)]]);
    this.down.delete(id);
    await this.send('touchEnd', lifted);
  }
}

// One way of pointing for each kind of run: a finger on a phone, the mouse
// on a desktop. `hold` puts it down and returns how to move and lift it.
function pointerFor(page, fingers) {
  const hold = fingers
    ? async (x, y) => {
        await fingers.press(0, x, y);
        return { move: (p) => fingers.move(0, ...p), release: () => fingers.release(0) };
      }
    : async (x, y) => {
        await page.mouse.move(x, y);
        await page.mouse.down();
        return { move: (p) => page.mouse.move(...p), release: () => page.mouse.up() };
      };
  return {
    hold,
    // Held for a few of the game's frames, however slowly it runs, so the
    // press and the release never fall into one frame.
    tap: async (x, y) => {
      const start = (await dump(page)).frame;
      const h = await hold(x, y);
      await waitFor(page, (d) => d.frame >= start + 3, 3000);
      await h.release();
    },
  };
}

// --------------------------------------------------------------- one run

// The progress store as the game seals it (the built-in store key), for a
// player who comes back with levels already won.
function sealedProgress(states) {
  let body = 'blockwright-store 1\n';
  for (const id of Object.keys(states).sort()) body += `${id}=${states[id]}\n`;
  const mac = crypto.createHmac('sha256', 'blockwright-store-key-1').update(body).digest('hex');
  return `${body}mac=${mac}\n`;
}

const syncCount = (page) => page.evaluate(() => Module.bwSyncCount || 0);
const synced = (page, after) =>
  page.waitForFunction((n) => (Module.bwSyncCount || 0) > n, after, { timeout: 5000 }).then(() => true, () => false);

// A player with a03 completed (which unlocks a hat) picks it in the
// wardrobe and closes the tab there, without another menu or a level after
// it; in a new tab the game starts with the hat chosen.
async function wardrobeOutlivesTheTab(context, page, url) {
  const before = await syncCount(page);
  await page.evaluate((text) => {
    Module.FS.writeFile('/save/productionsave.kiv', text);
    Module.bwSyncSave();
  }, sealedProgress({ 'a01.alv': 3, 'a02.alv': 3, 'a03.alv': 3, 'a04.alv': 2 }));
  check(await synced(page, before), 'a progress with a03 completed is in IndexedDB');
  await page.reload();
  const pointer = pointerFor(page, null);
  const title = await waitFor(page, (d) => d.scene === 1 && d.globals.curr_menu === 'main' && d.frame > 90, 60000);
  if (!check(!!title && title.globals.cc_top === 0, 'the game starts again with no costume chosen')) return;
  await press(page, pointer, title, 'moobutton', 'action', 'store_open');
  const store = await waitFor(page, (d) => d.globals.curr_menu === 'store' && findButton(d, 'moobutton', 'action', 'tr'));
  if (!check(!!store && store.globals.a_top.length > 1, 'the wardrobe opens with a hat unlocked')) return;
  await sleep(300);
  const saves = await syncCount(page);
  await press(page, pointer, store, 'moobutton', 'action', 'tr');
  const picked = await waitFor(page, (d) => d.globals.cc_top === 1, 3000);
  check(!!picked, 'the right arrow of the top row picks the hat');
  check(await synced(page, saves), 'the choice reaches IndexedDB while the wardrobe is still open');
  await shot(page, 'desktop', 'wardrobe');
  await page.close();

  const tab = await context.newPage();
  tab.on('pageerror', (err) => check(false, `no error in the page: ${err.message}`));
  await tab.goto(url);
  const back = await waitFor(tab, (d) => d.scene === 1 && d.globals.curr_menu === 'main', 60000);
  check(!!back && back.globals.cc_top === 1, `in a new tab the hat is still chosen (cc_top ${back && back.globals.cc_top})`);
}


const KEY_RIGHT = 39, KEY_JUMP = 32;

async function shot(page, run, what) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, `${run}-${what}.png`) });
}

// Presses the button (of `type` whose `field` is `value`) where it is drawn.
async function press(page, pointer, d, type, field, value) {
  const b = findButton(d, type, field, value);
  if (!check(!!b, `${type} ${field}=${value} is on screen`)) return false;
  await pointer.tap(...guiToPage(d, page, ...centre(b.bbox)));
  return true;
}

// From the title screen through world 1 to its first level in place mode.
async function openFirstLevel(page, pointer, title) {
  if (!(await press(page, pointer, title, 'moobutton', 'action', 'play'))) return null;
  const worlds = await waitFor(page, (d) => d.globals.curr_menu === 'play' && findButton(d, 'moobutton', 'action', 'world1'));
  if (!check(!!worlds, 'the world select shows')) return null;
  await sleep(300);
  await press(page, pointer, worlds, 'moobutton', 'action', 'world1');
  const levels = await waitFor(page, (d) => d.globals.curr_menu === 'world1' && findButton(d, 'moolvlbutton', 'name', '1'));
  if (!check(!!levels, "world 1's level select shows")) return null;
  await sleep(300);
  await press(page, pointer, levels, 'moolvlbutton', 'name', '1');
  const level = await waitFor(page, (d) => d.scene === 2 && d.globals.mode === 'place' && instances(d, 'control').length);
  check(!!level && level.globals.currentlevel === 'a01.alv', 'level 1 opens in place mode');
  return level;
}

// The first level as its proven solution plays it: which block goes on
// which cell, read from the solution file.
const SOLUTION = path.join(here, '../../assets/levels/solutions/a01.txt');
function placements() {
  return fs.readFileSync(SOLUTION, 'utf8').split('\n').map((l) => l.trim().split(/\s+/))
    .filter((w) => w[0] === 'place')
    .map(([, code, x, y]) => ({ code, x: Number(x) * 16 + 8, y: Number(y) * 16 + 8 }));
}

// Drags each block of the solution from its palette icon onto its cell.
// As a person does, the finger rests on the icon until the ghost block
// shows, slides over, and lets go once the ghost is over the wanted cell
// (the ghost trails the finger, and the camera may move meanwhile).
async function placeTheBlocks(page, pointer) {
  const wanted = placements();
  check(wanted.length > 0, `the solution places blocks (${wanted.map((b) => `${b.code} at ${b.x},${b.y}`)})`);
  for (const { code, x: wx, y: wy } of wanted) {
    let d = await dump(page);
    const icon = instances(d, 'ooplaceableblock').find((i) => i.bbox && i.fields.block === code);
    if (!check(!!icon, `the palette shows block ${code}`)) return;
    const from = guiToPage(d, page, ...worldToGui(d, ...centre(icon.bbox)));
    const target = () => guiToPage(d, page, ...worldToGui(d, wx, wy));
    const ghosts = (e) => instances(e, 'ooplacingblock');
    const hold = await pointer.hold(...from);
    check(!!(await waitFor(page, (e) => ghosts(e).length, 3000)), 'a press on the palette icon picks up a block');
    for (let k = 1; k <= 8; k++) {
      await hold.move([from[0] + ((target()[0] - from[0]) * k) / 8, from[1] + ((target()[1] - from[1]) * k) / 8]);
      await sleep(30);
    }
    for (let tries = 0; tries < 40; tries++) {
      d = await dump(page);
      if (ghosts(d).some((g) => g.fields.xplace === wx && g.fields.yplace === wy)) break;
      await hold.move(target());
      await sleep(50);
    }
    await hold.release();
    const placed = await waitFor(
      page, (e) => instances(e, `oblock${code}`).some((b) => b.fields.locked === 0 && b.x === wx && b.y === wy), 3000);
    check(!!placed, `block ${code} is let go over (${wx}, ${wy}) and lies there`);
    await sleep(200);
  }
  const d = await dump(page);
  check(d.globals.blocks_used === wanted.length, `${wanted.length} block(s) used (${d.globals.blocks_used})`);
}

// Two fingers closing in zoom out; opening again zoom back in.
async function pinch(page, fingers) {
  const vp = page.viewportSize();
  const cx = vp.width * 0.6, cy = vp.height / 2, far = Math.min(vp.width, vp.height) * 0.35, near = 10;
  for (const [from, to, zoom] of [[far, near, 1], [near, far, 0]]) {
    await fingers.press(0, cx - from, cy);
    await fingers.press(1, cx + from, cy);
    for (let k = 1; k <= 6; k++) {
      await sleep(40);
      const r = from + ((to - from) * k) / 6;
      await fingers.move(0, cx - r, cy);
      await fingers.move(1, cx + r, cy);
    }
    await fingers.release(1);
    await fingers.release(0);
    const d = await waitFor(page, (e) => e.globals.zoom === zoom, 3000);
    check(!!d, `a pinch ${to < from ? 'in zooms out' : 'out zooms back in'}`);
    await sleep(300);
  }
}

// The mouse wheel turned towards the person zooms out; turned away, back in.
async function wheel(page) {
  const vp = page.viewportSize();
  await page.mouse.move(vp.width * 0.6, vp.height / 2);
  for (const [dy, zoom] of [[120, 1], [-120, 0]]) {
    await page.mouse.wheel(0, dy);
    const d = await waitFor(page, (e) => e.globals.zoom === zoom, 3000);
    check(!!d, `the wheel turned ${dy > 0 ? 'towards the player zooms out' : 'away zooms back in'}`);
    await sleep(300);
  }
}

// Holds right and, as a person does, jumps whenever the player stands
// stopped by something in his way (the placed block, then the wall from
// on top of it), until the level is done.
async function walkToTheDoor(page, fingers) {
  const d = await dump(page);
  const key = (code) => d.virtual_keys.find((k) => k.code === code);
  const keyPoint = (k) => guiToPage(d, page, ...centre(k.bbox));
  const right = {
    down: fingers ? () => fingers.press(0, ...keyPoint(key(KEY_RIGHT))) : () => page.keyboard.down('ArrowRight'),
    up: fingers ? () => fingers.release(0) : () => page.keyboard.up('ArrowRight'),
  };
  const jump = async () => {
    if (!fingers) return page.keyboard.press('Space', { delay: 100 });
    await fingers.press(1, ...keyPoint(key(KEY_JUMP)));
    await sleep(100);
    await fingers.release(1);
  };
  if (fingers) check(!!key(KEY_RIGHT) && !!key(KEY_JUMP), 'the touch keys are laid out in play');
  await right.down();
  // Watched in the page at every frame, so a busy machine does not blur
  // it: stopped means the same place for five of the game's frames.
  const stopped = () => page.waitForFunction(() => {
    const d = JSON.parse(Module.ccall('bw_dump', 'string', [], []));
    if (d.scene === 3) return { done: true };
    const p = (d.instances || []).find((i) => i.type === 'ooplayer');
    if (!p) return false;
    const was = window.bwStill;
    if (!was || was.x !== p.x || was.y !== p.y) {
      window.bwStill = { x: p.x, y: p.y, frame: d.frame };
      return false;
    }
    return d.frame - was.frame >= 5 ? was : false;
  }, null, { polling: 'raf', timeout: 15000 }).then((h) => h.jsonValue(), () => null);
  let done = null;
  const jumps = [];
  for (let attempt = 0; attempt < 6 && !done; attempt++) {
    const at = await stopped();
    if (!at || at.done) {
      done = at;
      break;
    }
    await jump();
    jumps.push(`${at.frame}:${at.x},${at.y}`);
    const now = (await dump(page)).frame;
    await waitFor(page, (e) => e.scene === 3 || e.frame >= now + 20, 3000);
  }
  await right.up();
  console.log(`  jumped where stopped at (frame:x,y) ${jumps.join(' ')}`);
  return done ? waitFor(page, (e) => e.scene === 3, 3000) : null;
}

async function run(browser, url, name, setup) {
  console.log(`-- ${name}`);
  const context = await browser.newContext(setup.context);
  const page = await context.newPage();
  // A phone's browser keeps sound off until the first touch; headless
  // Chromium lets it play at once, so here every audio context starts
  // suspended as it would there.
  await page.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(options) {
        super(options);
        this.suspend();
      }
    };
  });
  page.on('pageerror', (err) => check(false, `no error in the page: ${err.message}`));
  const fingers = setup.context.hasTouch ? new Fingers(await context.newCDPSession(page)) : null;
  const pointer = pointerFor(page, fingers);
  await page.goto(url);

  const title = await waitFor(page, (d) => d.scene === 1 && d.globals.curr_menu === 'main' && d.frame > 90, 60000);
  if (!check(!!title, 'the page loads and the title screen shows')) return context.close();
  check(title.platform === setup.platform, `the game runs as platform ${setup.platform} (got ${title.platform})`);
  const size = page.viewportSize();
  check(title.window.w === size.width && title.window.h === size.height,
        `the canvas fills the page at its own size (${title.window.w}x${title.window.h})`);
  if (setup.turnTo) {
    await page.setViewportSize(setup.turnTo);
    const playAt = (d) => centre(findButton(d, 'moobutton', 'action', 'play').bbox)[0] / d.gui_size.w;
    const turned = await waitFor(page, (d) => d.window.w === setup.turnTo.width && d.window.h === setup.turnTo.height &&
                                               d.gui_size.w > title.gui_size.w && findButton(d, 'moobutton', 'action', 'play'), 5000);
    check(!!turned, `turned to ${setup.turnTo.width}x${setup.turnTo.height}, the view fits the wider screen`);
    if (turned)
      check(Math.abs(playAt(turned) - playAt(title)) < 0.02,
            `the menu is laid out again for it (play button at ${playAt(turned).toFixed(2)} of the width, was ${playAt(title).toFixed(2)})`);
    await sleep(300);
  }
  await shot(page, name, 'title');
  const audio = () => page.evaluate(() => Module.bwAudioStates());
  const before = await audio();
  check(before.length > 0 && !before.includes('running'), `sound waits for the first touch or click (${before})`);

  const menu = await dump(page);
  if (!(await openFirstLevel(page, pointer, menu))) return context.close();
  const after = await audio();
  check(after.length > 0 && after.every((s) => s === 'running'), `after it sound plays (${after})`);
  await sleep(1500);  // the level's opening camera move
  await placeTheBlocks(page, pointer);
  if (fingers && setup.pinch) await pinch(page, fingers);
  if (setup.wheel) await wheel(page);
  await shot(page, name, 'place');

  const placeMode = await dump(page);
  await press(page, pointer, placeMode, 'moobutton', 'action', 'enter');
  check(!!(await waitFor(page, (d) => d.globals.mode === 'play', 3000)), 'the play button starts play');
  await sleep(200);
  await shot(page, name, 'play');
  const complete = await walkToTheDoor(page, fingers);
  if (!check(!!complete, 'play reaches the door: the level-complete screen shows')) return context.close();
  const medal = complete.globals.save_map['a01.alv'];
  check(medal === 3, `the block the solution places, at the level's par, earns gold (${medal})`);
  await sleep(3000);  // the screen fades in
  await shot(page, name, 'complete');

  // Progress is in IndexedDB once the save after the level was synced.
  check(await page.waitForFunction(() => (Module.bwSyncCount || 0) > 0, null, { timeout: 5000 }).then(() => true, () => false),
        'the save area was written to IndexedDB');
  await page.reload();
  const again = await waitFor(page, (d) => d.scene === 1 && d.globals.curr_menu === 'main', 60000);
  check(!!again && again.globals.save_map['a01.alv'] === medal, 'after a reload the medal is still there');
  if (setup.wardrobe) await wardrobeOutlivesTheTab(context, page, url);

  if (setup.offline) {
    // Added to a home screen: the manifest names the game and its icons,
    // and the offline copy starts it with no network at all.
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      return link ? (await fetch(link.href)).json() : null;
    });
    check(!!manifest && manifest.name === 'Blockwright' && manifest.icons.some((i) => i.sizes === '512x512'),
          'the web app manifest names the game and its icons');
    const cached = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      return names.length ? (await (await caches.open(names[0])).keys()).length : 0;
    });
    check(cached >= 8, `the offline cache holds the site (${cached} files)`);
    await context.setOffline(true);
    await page.reload();
    const offline = await waitFor(page, (d) => d.scene === 1 && d.globals.curr_menu === 'main', 60000);
    check(!!offline && offline.globals.save_map['a01.alv'] === medal, 'with no network the game starts from the offline copy, medal and all');
  }
  await context.close();
}

const RUNS = [
  ['phone-portrait', {
    context: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
    platform: 3, pinch: true, offline: true,
  }],
  ['phone-landscape', {
    context: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
    platform: 3, turnTo: { width: 844, height: 390 },
  }],
  ['desktop', { context: { viewport: { width: 1280, height: 800 } }, platform: 0, wheel: true, wardrobe: true }],
];

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
              '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args });
const started = Date.now();
try {
  const only = (process.env.BW_WEB_RUNS || '').split(',').filter(Boolean);
  for (const [name, setup] of RUNS) if (!only.length || only.includes(name)) await run(browser, url, name, setup);
} finally {
  await browser.close();
  server.close();
}
console.log(`${failures === 0 ? 'passed' : `${failures} checks failed`} in ${((Date.now() - started) / 1000).toFixed(0)} s`);
process.exit(failures === 0 ? 0 : 1);
