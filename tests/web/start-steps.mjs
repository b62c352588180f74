// The steps of a start in a page, in milliseconds from the page's start: the game's code compiled
// and instantiated, the runtime up, main() called, each line the game printed, the page's own
// marks, the first frame. recordSteps runs in the page before anything else (evaluateOnNewDocument).
export function recordSteps() {
  const steps = (window.mirthbaySteps = []);
  const mark = (name) => steps.push([name, Math.round(performance.now())]);
  const compile = WebAssembly.compileStreaming;
  if (compile) WebAssembly.compileStreaming = (...a) => compile(...a).then((m) => (mark('code compiled'), m));
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = (...a) => instantiate(...a).then((r) => (mark('code instantiated'), r));
  for (const level of ['log', 'info', 'warn']) {
    const print = console[level];
    console[level] = (...a) => {
      mark(String(a[0]).slice(0, 200));
      print(...a);
    };
  }
  window.Module = window.Module || {};
  window.Module.preRun = [() => mark('preRun')];
  window.Module.onRuntimeInitialized = () => mark('runtime ready');
  window.Module.preInit = [() => mark('index.js running')];
}

export function startSteps(page) {
  return page.evaluate(() => window.mirthbaySteps.concat(performance.getEntriesByType('mark')
    .map((m) => [m.name, Math.round(m.startTime)])).sort((a, b) => a[1] - b[1]).map(([name, ms]) => `${ms} ${name}`));
}
