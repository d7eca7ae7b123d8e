// The browser build's first picture on a phone's link: a phone of 915 x 412 CSS pixels at a
// device pixel ratio of 2.6, on 10 Mbit/s with 80 ms round trips and a CPU four times slower
// than this machine's (Chromium's own network and CPU throttling). Each run is a first visit
// with nothing cached; after the last one the same phone comes back, and then again offline.
// Prints the figures and writes them to AIRCUP_WEB_BENCH (default build/web/bench.json).
//
//   node bench/web_first_frame.mjs        (AIRCUP_WEB_DIST: the build; AIRCUP_BENCH_RUNS: runs)
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { Phone, distDir, startLab } from '../web/tests/harness.mjs';

const kRuns = Number(process.env.AIRCUP_BENCH_RUNS || 5);
const kGoalMs = 1200;
const kPhone = { width: 915, height: 412, dpr: 2.6 };
const kLink = { offline: false, latency: 80, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const kCpuSlowdown = 4;

async function throttle(phone, link = kLink) {
  await phone.cdp.send('Network.enable');
  await phone.cdp.send('Network.emulateNetworkConditions', link);
  await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate: kCpuSlowdown });
}

// What the page fetched: bytes on the wire and bytes once decoded, per file.
function transfers(phone) {
  return phone.page.evaluate(() => performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
    .map((e) => ({ file: new URL(e.name).pathname.split('/').pop() || 'index.html', wire: e.transferSize, body: e.decodedBodySize })));
}

// Where a first visit's time went: the last byte of the module, the module compiled and ready
// to start the game, and the first picture.
function stages(phone) {
  return phone.page.evaluate(() => {
    const wasm = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/aircup.wasm'));
    return { downloaded: wasm ? wasm.responseEnd : NaN, ready: window.aircupReadyAt, shown: window.aircupFirstFrameAt };
  });
}

function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return { min: sorted[0], median: sorted[Math.floor(sorted.length / 2)], max: sorted[sorted.length - 1] };
}

const ms = (v) => `${Math.round(v)} ms`;

const lab = await startLab();
const firstVisits = [];
const timelines = [];
let files = [];
let again = null, offline = null;
try {
  for (let run = 0; run < kRuns; run++) {
    const phone = await Phone.open(lab, kPhone);
    try {
      await throttle(phone);
      firstVisits.push(await phone.load());
      timelines.push(await stages(phone));
      files = await transfers(phone);
      if (run < kRuns - 1) continue;
      // The same phone comes back: whatever the page keeps for a second visit is in place.
      await phone.page.evaluate(async () => {
        const registration = navigator.serviceWorker && await navigator.serviceWorker.getRegistration();
        if (registration) await navigator.serviceWorker.ready;
      });
      await phone.page.waitForTimeout(500);
      again = await phone.reload();
      // Offline for the page and its service worker alike.
      await phone.cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await phone.context.setOffline(true);
      offline = await phone.reload().catch(() => null);
    } finally {
      await phone.close();
    }
  }
} finally {
  await lab.close();
}

const first = spread(firstVisits);
const wire = files.reduce((n, f) => n + f.wire, 0), body = files.reduce((n, f) => n + f.body, 0);
console.log(`Browser build ${distDir}`);
console.log(`phone ${kPhone.width}x${kPhone.height} CSS px at DPR ${kPhone.dpr}; link 10 Mbit/s, 80 ms; CPU ${kCpuSlowdown}x slower`);
console.log(`first visit, first frame over ${kRuns} runs: min ${ms(first.min)}, median ${ms(first.median)}, max ${ms(first.max)} (goal < ${kGoalMs} ms)`);
const median = (f) => spread(timelines.map(f)).median;
console.log(`  medians: the module downloaded at ${ms(median((t) => t.downloaded))}, compiled and ready at ` +
  `${ms(median((t) => t.ready))}, then the game's start-up and first frame ${ms(median((t) => t.shown - t.ready))}`);
for (const f of files) console.log(`  ${f.file.padEnd(24)} ${String(f.wire).padStart(9)} bytes on the wire, ${String(f.body).padStart(9)} decoded`);
console.log(`  ${'together'.padEnd(24)} ${String(wire).padStart(9)} bytes on the wire, ${String(body).padStart(9)} decoded`);
console.log(`second visit, first frame: ${again === null ? 'none' : ms(again)}`);
console.log(`second visit offline, first frame: ${offline === null ? 'none (the page did not start)' : ms(offline)}`);

const out = process.env.AIRCUP_WEB_BENCH || join(distDir, '..', 'bench.json');
mkdirSync(dirname(out), { recursive: true });
writeFileSync(out, JSON.stringify({ phone: kPhone, link: kLink, cpuSlowdown: kCpuSlowdown, firstVisitMs: firstVisits,
  firstVisit: first, stages: timelines, files, wireBytes: wire, secondVisitMs: again, offlineVisitMs: offline }, null, 2) + '\n');
