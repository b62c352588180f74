// Plays the browser build in headless Chromium, by touch on a phone-sized page at device pixel
// ratio 2: a fresh page opens on the home screen, Play leads to the level map, level 1 starts,
// one straight shot wins it, the win popup shows, the page is closed, and a new page of the same
// browser profile shows the map with the win and the lives kept; the game's own `store dump`
// command then reads the save back from the browser's storage. Screenshots of every step go to
// the output folder.
//
//   node play-in-browser.mjs --www build-web/www --out build-web/browser-test [--chromium PATH]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const options = { www: '', out: '', chromium: process.env.MIRTHBAY_CHROMIUM || '' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
if (!options.www || !options.out) throw new Error('usage: play-in-browser.mjs --www DIR --out DIR [--chromium PATH]');
fs.mkdirSync(options.out, { recursive: true });

// One level whose single colour and single straight shot make the win certain: three blues
// with the fish in the middle of the top row, two shots allowed (one star at 30 points).
const kLevel =
  'MODE 1\nSIZE 9/3\nLIMIT 0/2\nCOLOR LIMIT 1\nSTARS 30/60/5000\nPOWERUPS 0/0/0/0\n' +
  '0 0 0 1 61 1 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n';

// The page: 360 x 640 CSS pixels (a phone's portrait screen of the game's own 9:16 shape) at 2
// device pixels each, with touch.
const kViewport = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(path.resolve(folder)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (options.chromium) return options.chromium;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH: the next name
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium), nor MIRTHBAY_CHROMIUM set');
}

// A point of the game's 1080 x 1920 reference screen (origin top-left) in CSS pixels of the page:
// the game shows its 9:16 play area as large as the page allows, centred.
function at(x, y) {
  const scale = Math.min(kViewport.width / 1080, kViewport.height / 1920);
  const left = (kViewport.width - 1080 * scale) / 2;
  const top = (kViewport.height - 1920 * scale) / 2;
  return { x: left + x * scale, y: top + y * scale };
}

const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));
const log = [];
let failures = 0;
let passes = 0;
function check(condition, what) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
  if (condition) passes++;
  else failures++;
}

async function openGame(browser, query, pageLog = []) {
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  page.on('console', (message) => {
    log.push(message.text());
    pageLog.push(message.text());
  });
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  // Level 1 of the shipped content is replaced by the certain one before the game starts.
  await page.evaluateOnNewDocument((level) => {
    window.Module = {
      preRun: [() => {
        const { FS, ENV } = window.Module;
        const copy = (from, to) => {
          FS.mkdir(to);
          for (const name of FS.readdir(from)) {
            if (name === '.' || name === '..') continue;
            const source = from + '/' + name;
            if (FS.isDir(FS.stat(source).mode)) copy(source, to + '/' + name);
            else FS.writeFile(to + '/' + name, FS.readFile(source));
          }
        };
        copy('/data', '/test-content');
        FS.writeFile('/test-content/Levels/1.txt', level);
        ENV.MIRTHBAY_DATA_DIR = '/test-content';
      }],
    };
  }, kLevel);
  await page.goto(`${base}/${query}`, { waitUntil: 'load' });
  return page;
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && window.Module.firstFrameMs > 0, { timeout: 60000 });
  return page.evaluate(() => window.Module.firstFrameMs);
}

async function shot(page, name) {
  const file = path.join(options.out, name + '.png');
  await page.screenshot({ path: file });
  console.log(`     screenshot ${file}`);
}

async function tap(page, x, y) {
  const p = at(x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// Waits until the save has been written back to the browser's storage.
async function saved(page) {
  await page.waitForFunction(() => window.Module.mirthbayWrites > 0 && !window.Module.mirthbayWriting,
    { timeout: 10000 });
}

// The game's own `store dump` command, run in a page of the same profile, prints the save.
async function storeDump(browser) {
  const printed = [];
  const page = await openGame(browser, '?arg=store&arg=dump', printed);
  await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 60000 });
  await pause(1);
  await page.close();
  const text = printed.join('\n');
  try {
    return JSON.parse(text.slice(text.indexOf('{'), text.lastIndexOf('}') + 1));
  } catch {
    console.log(`     store dump printed: ${text}`);
    return null;
  }
}

const server = await serve(options.www);
const base = `http://127.0.0.1:${server.address().port}`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mirthbay-chromium-'));
const args = ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required',
  '--lang=en-US'];
// Chromium's sandbox cannot start as root; a player's browser keeps it.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args });

try {
  // A fresh profile: the home screen, then the map.
  let page = await openGame(browser, '?arg=--verbose');
  const firstVisit = await firstFrame(page);
  console.log(`     first frame ${Math.round(firstVisit)} ms after the page started (first visit)`);
  await pause(1.5);
  await shot(page, '1-home');
  await tap(page, 540, 1380);  // Play
  await pause(2.5);
  await shot(page, '2-map');
  await tap(page, 540, 1500);  // level 1 on the map
  await pause(1.5);
  await shot(page, '3-level-start');
  await tap(page, 540, 1300);  // Play in the level's start popup
  await pause(1.0);
  check(log.some((text) => text.includes('LoadLevel 1')), 'level 1 loads');
  await pause(2.5);  // the goals popup shows and goes
  await shot(page, '4-level-1');
  const aim = at(540, 1080);
  await page.touchscreen.touchStart(aim.x, aim.y);
  await page.touchscreen.touchMove(aim.x, aim.y - 4);
  await pause(0.3);
  await shot(page, '5-aiming');
  await page.touchscreen.touchEnd();
  await pause(4);
  await shot(page, '6-win');
  await saved(page);
  // The tab goes as a player's would, with the win popup still open.
  await page.close();

  page = await openGame(browser, '?arg=--verbose');
  const returnVisit = await firstFrame(page);
  console.log(`     first frame ${Math.round(returnVisit)} ms after the page started (return visit)`);
  await pause(1.5);
  await shot(page, '7-home-after-reload');
  await tap(page, 540, 1380);
  await pause(2.5);
  await shot(page, '8-map-after-reload');
  await page.close();

  const save = await storeDump(browser);
  check(save !== null, 'store dump prints the save');
  if (save) {
    check(save.level_stars_1 === 1, `level 1 is won with one star (level_stars_1 = ${save.level_stars_1})`);
    check(save.mirthbay_next_level === 2, `level 2 is next (mirthbay_next_level = ${save.mirthbay_next_level})`);
    check(save.mirthbay_num_lives === 4, `one life went with the level (mirthbay_num_lives = ${save.mirthbay_num_lives})`);
  }
  check(!log.some((text) => text.startsWith('page error')), 'no page errors');
} finally {
  fs.writeFileSync(path.join(options.out, 'console.log'), log.join('\n') + '\n');
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
