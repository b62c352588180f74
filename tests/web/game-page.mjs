// What the browser test and the browser measurements share: a static server for the build's
// folder on 127.0.0.1, Debian's headless Chromium through puppeteer-core, and the game's page
// at a given viewport, with the points where the game shows its elements turned into page points.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.ttf': 'font/ttf',
  '.webmanifest': 'application/manifest+json' };

export function parseArguments(defaults) {
  const options = { ...defaults };
  for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
  return options;
}

export function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = decodeURIComponent(url.pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    // As scripts/web-serve.py: a file asked for with the build's mark is kept for good, the rest
    // (the page) is checked again on every load and gets a 304 when unchanged.
    const modified = fs.statSync(file).mtime.toUTCString();
    const marked = url.searchParams.has('v');
    if (!marked && request.headers['if-modified-since'] === modified) {
      response.writeHead(304).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Last-Modified': modified, 'Cache-Control': marked ? 'public, max-age=31536000, immutable' : 'no-cache' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium(setting) {
  if (setting) return setting;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH: the next name
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium), nor MIRTHBAY_CHROMIUM set');
}

// A browser with a profile of its own (its storage starts empty); close() removes the profile.
export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mirthbay-chromium-'));
  const args = ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--lang=en-US'];
  // MIRTHBAY_CHROMIUM_ARGS adds switches of one's own (e.g. to see what a V8 setting changes).
  args.push(...(process.env.MIRTHBAY_CHROMIUM_ARGS || '').split(' ').filter(Boolean));
  // Chromium's sandbox cannot start as root; a player's browser keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(process.env.MIRTHBAY_CHROMIUM), headless: true, userDataDir: profile, args,
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A phone's viewport from WIDTHxHEIGHT@RATIO (CSS pixels, device pixels to a CSS pixel), by touch.
export function phoneViewport(text) {
  const match = /^(\d+)x(\d+)@([\d.]+)$/.exec(text);
  if (!match) throw new Error(`a viewport reads WIDTHxHEIGHT@RATIO, e.g. 412x915@2.625, not ${text}`);
  return { width: Number(match[1]), height: Number(match[2]), deviceScaleFactor: Number(match[3]), isMobile: true,
    hasTouch: true };
}

// The game says where it shows things, in fractions of its canvas; these turn them into CSS
// pixels of the page, so that touches follow the game's layout on a screen of any shape.
function canvasPoint(page, fractions) {
  return page.evaluate((text) => {
    if (!text) return null;
    const [fx, fy] = text.split(' ').map(Number);
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left + fx * r.width, y: r.top + fy * r.height };
  }, fractions);
}

// The centre of the interface element of that object name (the topmost one), once the game
// shows it (within the given seconds); an error names the element that never came.
export async function elementPoint(page, name, seconds = 10) {
  for (const end = Date.now() + seconds * 1000; ; await pause(0.1)) {
    const text = await page.evaluate((n) => window.Module && window.Module.calledRun
      ? window.Module.ccall('mirthbay_element_point', 'string', ['string'], [n]) : '', name);
    if (text) return canvasPoint(page, text);
    if (Date.now() > end) throw new Error(`the game shows no element named ${name}`);
  }
}

export async function tapElement(page, name) {
  const p = await elementPoint(page, name);
  await page.touchscreen.tap(p.x, p.y);
}

// A point of the game's screen (its play area) at fractions of its width and height from the
// top-left, in CSS pixels of the page.
export async function screenPoint(page, fx, fy) {
  const text = await page.evaluate((x, y) => window.Module.ccall('mirthbay_screen_point', 'string',
    ['number', 'number'], [x, y]), fx, fy);
  return canvasPoint(page, text);
}

// Opens the game; lines it prints go to each of logs. A level text given replaces level 1 of
// the shipped content before the game starts; a function given as before runs in the page first.
export async function openGame(browser, url, viewport, { logs = [], level = null, before = null } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (before) await page.evaluateOnNewDocument(before);
  page.on('console', (message) => logs.forEach((log) => log.push(message.text())));
  page.on('pageerror', (error) => logs.forEach((log) => log.push('page error: ' + error.message)));
  if (level) {
    await page.evaluateOnNewDocument((text) => {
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
          // The game's data may still be on its way when this runs (its files come in all at
          // once): the game waits for the copy.
          ENV.MIRTHBAY_DATA_DIR = '/test-content';
          window.Module.addRunDependency('test-content');
          const copyWhenThere = () => {
            if (!FS.analyzePath('/data/GameConfiguration.json').exists) {
              setTimeout(copyWhenThere, 10);
              return;
            }
            copy('/data', '/test-content');
            FS.writeFile('/test-content/Levels/1.txt', text);
            window.Module.removeRunDependency('test-content');
          };
          copyWhenThere();
        }],
      };
    }, level);
  }
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// Milliseconds from the page's start to the game's first frame on screen.
export async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && window.Module.firstFrameMs > 0, { timeout: 120000 });
  return page.evaluate(() => window.Module.firstFrameMs);
}

export const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// A first visit in a fresh profile, so that the next visits are return visits: the game starts,
// and the page stays while the art and sound caches are written in its first seconds.
export async function firstVisit(browser, url, viewport) {
  const page = await openGame(browser, url, viewport);
  await firstFrame(page);
  await pause(4);
  await page.close();
}
