// Where a return visit's start goes, by function: fills a fresh profile with one first visit,
// then records the JavaScript/WebAssembly CPU profile of a return visit from the page's start
// to the game's first frame, and prints the functions with the most time, inclusive and self.
// Function names need a build linked with --profiling-funcs (else they read wasm-function[N]).
//
//   node profile-start.mjs --www build-web/www [--viewport 540x960@1] [--top 40] [--under NAME]
// With --under, also the functions that NAME calls (its callees, the profile's call wrappers
// looked through), by their inclusive time under it: NAME is the start of a function's name.
import { firstFrame, firstVisit, launchBrowser, parseArguments, phoneViewport, serve } from './game-page.mjs';

const options = parseArguments({ www: '', viewport: '540x960@1', top: '40', under: '' });
if (!options.www) throw new Error('usage: profile-start.mjs --www DIR [--viewport WxH@R] [--top N]');
const viewport = phoneViewport(options.viewport);
const server = await serve(options.www);
const base = `http://127.0.0.1:${server.address().port}/`;
const { browser, close } = await launchBrowser();
try {
  await firstVisit(browser, base, viewport);
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.send('Profiler.start');
  await page.goto(base, { waitUntil: 'load' });
  const ms = await firstFrame(page);
  const { profile } = await cdp.send('Profiler.stop');
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const parent = new Map();
  for (const node of profile.nodes) for (const child of node.children || []) parent.set(child, node.id);
  const self = new Map();
  profile.samples.forEach((id, i) => self.set(id, (self.get(id) || 0) + profile.timeDeltas[i] / 1000));
  const selfByName = new Map();
  const totalByName = new Map();
  for (const [id, time] of self) {
    const name = nodes.get(id).callFrame.functionName || '(anonymous)';
    selfByName.set(name, (selfByName.get(name) || 0) + time);
    const seen = new Set();
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const n = nodes.get(at).callFrame.functionName || '(anonymous)';
      if (seen.has(n)) continue;
      seen.add(n);
      totalByName.set(n, (totalByName.get(n) || 0) + time);
    }
  }
  const top = (map) => [...map].sort((a, b) => b[1] - a[1]).slice(0, Number(options.top))
    .map(([name, time]) => `${time.toFixed(1).padStart(8)} ${name.slice(0, 120)}`).join('\n');
  console.log(`first frame ${Math.round(ms)} ms\n-- inclusive ms --\n${top(totalByName)}\n-- self ms --\n${top(selfByName)}`);
  if (options.under) {
    // Each sample under NAME counts for the first named function below NAME on its stack.
    const wrapper = /^(invoke_|js-to-wasm|wasm-to-js|\(anonymous\)|dynCall|getWasmTableEntry)/;
    const callees = new Map();
    for (const [id, time] of self) {
      const stack = [];
      for (let at = id; at !== undefined; at = parent.get(at)) stack.push(nodes.get(at).callFrame.functionName || '(anonymous)');
      const below = stack.findIndex((name) => name.startsWith(options.under));
      if (below < 0) continue;
      const callee = stack.slice(0, below).reverse().find((name) => !wrapper.test(name)) || '(self)';
      callees.set(callee, (callees.get(callee) || 0) + time);
    }
    console.log(`-- under ${options.under} --\n${top(callees)}`);
  }
} finally {
  await close();
  server.close();
}
