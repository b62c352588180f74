// Compares the return-visit first frame of two or more builds of the web version, interleaved
// so that a busy machine weighs on each alike: every round takes the builds in turn (the order
// rotating), each in a fresh browser profile: one first visit fills the browser's storage and
// caches, then the return visits are timed. Prints each build's median per round and overall,
// the steps of its median start (as measure-in-browser.mjs does), and each step's median time.
//
//   node start-ab.mjs --www build-a/www,build-b/www [--rounds 3] [--visits 5] [--viewport 540x960@1]
import { firstFrame, firstVisit, launchBrowser, openGame, parseArguments, pause, phoneViewport, serve } from './game-page.mjs';
import { recordSteps, startSteps } from './start-steps.mjs';

const options = parseArguments({ www: '', rounds: '3', visits: '5', viewport: '540x960@1' });
const folders = options.www.split(',').filter(Boolean);
if (folders.length < 1) throw new Error('usage: start-ab.mjs --www DIR[,DIR...] [--rounds R] [--visits N] [--viewport WxH@R]');
const rounds = Number(options.rounds);
const visits = Number(options.visits);
const viewport = phoneViewport(options.viewport);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const servers = await Promise.all(folders.map((folder) => serve(folder)));
const results = folders.map(() => ({ rounds: [], all: [], steps: [] }));
try {
  for (let round = 0; round < rounds; round++) {
    for (let turn = 0; turn < folders.length; turn++) {
      const which = (round + turn) % folders.length;
      const base = `http://127.0.0.1:${servers[which].address().port}/`;
      const { browser, close } = await launchBrowser();
      try {
        await firstVisit(browser, base, viewport);
        const times = [];
        for (let visit = 0; visit < visits; visit++) {
          const page = await openGame(browser, base + '?arg=--verbose', viewport, { before: recordSteps });
          times.push(Math.round(await firstFrame(page)));
          results[which].steps.push([times[times.length - 1], await startSteps(page)]);
          await pause(1);
          await page.close();
        }
        results[which].rounds.push(median(times));
        results[which].all.push(...times);
      } finally {
        await close();
      }
    }
  }
} finally {
  servers.forEach((server) => server.close());
}
folders.forEach((folder, i) => {
  const r = results[i];
  const middle = median(r.all);
  const steps = r.steps.find(([ms]) => ms === middle)[1];
  // Each step's median time over all visits (a step is named by its text without figures).
  const times = new Map();
  for (const [, visitSteps] of r.steps) {
    for (const step of visitSteps) {
      const [, ms, name] = /^(\d+) (.*)$/.exec(step);
      const key = name.replace(/\d+/g, '#');
      if (!times.has(key)) times.set(key, []);
      times.get(key).push(Number(ms));
    }
  }
  const stepMedians = [...times].map(([name, list]) => [median(list), name]).sort((a, b) => a[0] - b[0])
    .map(([ms, name]) => `${ms} ${name}`);
  console.log(JSON.stringify({ www: folder, roundMedians: r.rounds, medianMs: middle, all: r.all, steps, stepMedians }, null, 1));
});
