// Measures the browser build in headless Chromium at a viewport (540 x 960 at device pixel ratio 1
// unless told): the first frame on a first visit (empty profile) and on return visits (the art
// cache and the save in the browser's storage, the files in its caches), their median and where
// its time went, the game's own time per frame and the main thread's busy share while still
// (home screen) and while playing (level 1, aiming by touch and shooting), and the download's
// size gzipped. Prints one JSON object.
//
//   node measure-in-browser.mjs --www build-web/www [--seconds 5] [--visits 5] [--viewport 412x915@2.625]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { firstFrame, launchBrowser, openGame, parseArguments, pause, phoneViewport, screenPoint, serve, tapElement }
  from './game-page.mjs';
import { recordSteps, startSteps } from './start-steps.mjs';

const options = parseArguments({ www: '', seconds: '5', visits: '5', viewport: '540x960@1' });
if (!options.www) throw new Error('usage: measure-in-browser.mjs --www DIR [--seconds S] [--visits N] [--viewport WxH@R]');
const seconds = Number(options.seconds);
const visits = Number(options.visits);
if (!(seconds > 0) || !(visits >= 1)) throw new Error('--seconds and --visits take positive numbers');
const kViewport = phoneViewport(options.viewport);

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The game's own work per frame, timed around each of the page's main-loop calls, and the share
// of wall time the page's main thread spent on tasks of any kind (Chromium's TaskDuration).
async function sample(page, during) {
  const cdp = await page.target().createCDPSession();
  await cdp.send('Performance.enable');
  await page.evaluate(() => {
    window.mirthbayFrames = [];
    let start = 0;
    window.Module.preMainLoop = () => {
      start = performance.now();
    };
    window.Module.postMainLoop = () => window.mirthbayFrames.push(performance.now() - start);
  });
  const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const busy0 = await metric('TaskDuration');
  const wall0 = Date.now();
  await during();
  const busy = (await metric('TaskDuration')) - busy0;
  const wall = (Date.now() - wall0) / 1000;
  const frames = await page.evaluate(() => window.mirthbayFrames.slice().sort((a, b) => a - b));
  await cdp.detach();
  const at = (q) => frames[Math.min(frames.length - 1, Math.floor(q * frames.length))];
  return {
    framesPerSecond: +(frames.length / wall).toFixed(1),
    frameMsMedian: +at(0.5).toFixed(2),
    frameMs95th: +at(0.95).toFixed(2),
    mainThreadBusyShare: +(busy / wall).toFixed(3),
  };
}

// Aims by touch, sweeping left and right for a while, then shoots; again until the time is up.
async function play(page) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const start = await screenPoint(page, 0.5, 0.57);
    await page.touchscreen.touchStart(start.x, start.y);
    for (let step = 0; step < 40 && Date.now() < end; step++) {
      const p = await screenPoint(page, 0.5 + 0.28 * Math.sin(step / 6), 0.52);
      await page.touchscreen.touchMove(p.x, p.y);
      await pause(1 / 60);
    }
    await page.touchscreen.touchEnd();
    await pause(0.5);
  }
}

const gzipped = {};
for (const name of fs.readdirSync(options.www)) {
  gzipped[name] = zlib.gzipSync(fs.readFileSync(path.join(options.www, name)), { level: 9 }).length;
}
const lazy = 'DroidSansFallbackFull.ttf';
const download = Object.entries(gzipped).filter(([name]) => name !== lazy).reduce((sum, [, size]) => sum + size, 0);

const server = await serve(options.www);
const base = `http://127.0.0.1:${server.address().port}/`;
const { browser, close } = await launchBrowser();
const result = { viewport: options.viewport, downloadGzippedBytes: download, fileGzippedBytes: gzipped };
try {
  let page = await openGame(browser, base, kViewport);
  result.firstVisitFirstFrameMs = Math.round(await firstFrame(page));
  await pause(3);
  result.still = await sample(page, () => pause(seconds));
  await tapElement(page, 'PlayButton');
  await pause(2.5);
  await tapElement(page, 'LevelButton1');
  await pause(1.5);
  await tapElement(page, 'PlayButton');  // in the level's start popup
  await pause(3.5);
  result.playing = await sample(page, () => play(page));
  await page.close();
  // Each return visit in a fresh page of the same profile, as a player's next start would be.
  const returns = [];
  const steps = [];
  for (let visit = 0; visit < visits; visit++) {
    page = await openGame(browser, base + '?arg=--verbose', kViewport, { before: recordSteps });
    returns.push(Math.round(await firstFrame(page)));
    steps.push(await startSteps(page));
    await pause(1);
    await page.close();
  }
  result.returnVisitFirstFrameMs = returns;
  result.returnVisitFirstFrameMedianMs = median(returns);
  // The steps of the visit whose first frame was the median one.
  result.returnVisitSteps = steps[returns.indexOf(median(returns))];
} finally {
  await close();
  server.close();
}
console.log(JSON.stringify(result, null, 2));
