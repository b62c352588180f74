// Plays the browser build in headless Chromium, by touch on a phone-sized page (412 x 915 CSS
// pixels at ratio 2.625 unless --viewport says otherwise): a fresh page opens on the home
// screen, Play leads to the level map, level 1 starts, one straight shot wins it, the win popup
// shows, the page is closed, and a new page of the same browser profile shows the map with the
// win and the lives kept; the game's own `store dump` command then reads the save back from the
// browser's storage. The first frame of the first and of the return visit is printed.
// Screenshots of every step and the pages' console go to the output folder.
//
//   node play-in-browser.mjs --www build-web/www --out build-web/browser-test [--viewport 360x740@3]
import fs from 'node:fs';
import path from 'node:path';
import { firstFrame, launchBrowser, openGame, parseArguments, pause, phoneViewport, screenPoint, serve, tapElement }
  from './game-page.mjs';

const options = parseArguments({ www: '', out: '', viewport: '412x915@2.625' });
if (!options.www || !options.out) throw new Error('usage: play-in-browser.mjs --www DIR --out DIR');
fs.mkdirSync(options.out, { recursive: true });

// One level whose single colour and single straight shot make the win certain: three blues
// with the fish in the middle of the top row, two shots allowed (one star at 30 points).
const kLevel =
  'MODE 1\nSIZE 9/3\nLIMIT 0/2\nCOLOR LIMIT 1\nSTARS 30/60/5000\nPOWERUPS 0/0/0/0\n' +
  '0 0 0 1 61 1 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n';

// A phone's portrait screen (CSS pixels at a device pixel ratio: WIDTHxHEIGHT@RATIO), by touch.
const kViewport = phoneViewport(options.viewport);

const log = [];
let passes = 0;
let failures = 0;
function check(condition, what) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
  if (condition) passes++;
  else failures++;
}

// Whether the page printed a line containing text within the given seconds.
async function logged(text, seconds) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await pause(0.1)) {
    if (log.some((line) => line.includes(text))) return true;
  }
  return false;
}

async function shot(page, name) {
  const file = path.join(options.out, name + '.png');
  await page.screenshot({ path: file });
  console.log(`     screenshot ${file}`);
}

const server = await serve(options.www);
const base = `http://127.0.0.1:${server.address().port}/`;
const { browser, close } = await launchBrowser();
const open = (query, logs = [], before = null) =>
  openGame(browser, base + query, kViewport, { logs: [log, ...logs], level: kLevel, before });

// The game's code made ready a second and a half late, as on a phone that compiles it afresh
// while the save comes quickly out of storage.
function slowCode() {
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = (...args) => new Promise((resolve) => setTimeout(resolve, 1500)).then(() => instantiate(...args));
}

try {
  // A fresh profile: the home screen, then the map.
  let page = await open('?arg=--verbose');
  console.log(`     first frame ${Math.round(await firstFrame(page))} ms after the page started (first visit)`);
  await pause(1.5);
  await shot(page, '1-home');
  // A phone's screen from 9:16 down to 9:21 is the game's whole: no bars above or below.
  const aspect = kViewport.width / kViewport.height;
  if (aspect >= 9 / 21 && aspect <= 9 / 16) {
    const corners = [await screenPoint(page, 0, 0), await screenPoint(page, 1, 1)];
    check(Math.abs(corners[0].x) + Math.abs(corners[0].y) < 1 &&
          Math.abs(corners[1].x - kViewport.width) + Math.abs(corners[1].y - kViewport.height) < 1,
          `the game fills the ${kViewport.width} x ${kViewport.height} page (${JSON.stringify(corners)})`);
  }
  await tapElement(page, 'PlayButton');
  await pause(2.5);
  await shot(page, '2-map');
  await tapElement(page, 'LevelButton1');
  await pause(1.5);
  await shot(page, '3-level-start');
  await tapElement(page, 'PlayButton');  // in the level's start popup
  check(await logged('LoadLevel 1', 15), 'level 1 loads');
  await pause(2.5);  // the goals popup shows and goes
  await shot(page, '4-level-1');
  // Straight up from the shooter at the bottom's middle, from between it and the board.
  const aim = await screenPoint(page, 0.5, 0.56);
  await page.touchscreen.touchStart(aim.x, aim.y);
  await page.touchscreen.touchMove(aim.x, aim.y - 4);
  await pause(0.3);
  await shot(page, '5-aiming');
  await page.touchscreen.touchEnd();
  await pause(0.1);
  await shot(page, '6-shot');  // the bubble on its way up
  await pause(4);
  await shot(page, '7-win');
  // The win is written back to the browser's storage at once; then the tab goes as a player's
  // would, with the win popup still open.
  await page.waitForFunction(() => window.Module.mirthbayWrites > 0 && !window.Module.mirthbayWriting,
    { timeout: 10000 });
  await page.close();

  page = await open('?arg=--verbose');
  console.log(`     first frame ${Math.round(await firstFrame(page))} ms after the page started (return visit)`);
  await pause(1.5);
  await shot(page, '8-home-again');
  await tapElement(page, 'PlayButton');
  await pause(2.5);
  await shot(page, '9-map-again');
  await page.close();

  // The game's own `store dump` command, in a page of the same profile, prints the save; its
  // code is late, which must not cost the save.
  const printed = [];
  page = await open('?arg=store&arg=dump', [printed], slowCode);
  await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 60000 });
  await pause(1);
  await page.close();
  const text = printed.join('\n');
  let save = null;
  try {
    save = JSON.parse(text.slice(text.indexOf('{'), text.lastIndexOf('}') + 1));
  } catch {
    console.log(`     store dump printed: ${text}`);
  }
  check(save !== null, 'store dump prints the save kept in the browser');
  if (save) {
    check(save.level_stars_1 === 1, `level 1 is won with one star (level_stars_1 = ${save.level_stars_1})`);
    check(save.mirthbay_next_level === 2, `level 2 is next (mirthbay_next_level = ${save.mirthbay_next_level})`);
    check(save.mirthbay_num_lives === 4, `the level took one life (mirthbay_num_lives = ${save.mirthbay_num_lives})`);
  }
  check(!log.some((line) => line.startsWith('page error')), 'no page errors');
} finally {
  fs.writeFileSync(path.join(options.out, 'console.log'), log.join('\n') + '\n');
  await close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
