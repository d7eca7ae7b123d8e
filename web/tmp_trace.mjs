import { Phone, startLab } from './tests/harness.mjs';
const folder = process.argv[2];
const runs = Number(process.argv[3] || 3);
const lab = await startLab({ folder });
const kLink = { offline: false, latency: 80, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
for (let i = 0; i < runs; i++) {
  const phone = await Phone.open(lab, { width: 915, height: 412, dpr: 2.6 });
  await phone.page.addInitScript(() => {
    window.__t = {};
    const mark = (k) => { window.__t[k] = performance.now(); };
    let real;
    Object.defineProperty(window, 'Module', { configurable: true, get() { return real; }, set(v) {
      real = v; v.preRun = [() => mark('preRun')]; v.onRuntimeInitialized = () => mark('runtime');
      const pr = v.print; v.print = (t) => { mark('print'); pr && pr(t); };
      mark('moduleSet');
    } });
    const ws = WebAssembly.instantiateStreaming;
    if (ws) WebAssembly.instantiateStreaming = (...a) => { mark('instStreamStart'); return ws(...a).then((r) => { mark('instStreamEnd'); return r; }); };
    const wi = WebAssembly.instantiate;
    WebAssembly.instantiate = (...a) => { mark('instStart'); return wi(...a).then((r) => { mark('instEnd'); return r; }); };
  });
  await phone.cdp.send('Network.enable');
  await phone.cdp.send('Network.emulateNetworkConditions', kLink);
  await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const ff = await phone.load();
  const r = await phone.page.evaluate(() => ({ t: window.__t, res: performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), Math.round(e.startTime), Math.round(e.responseStart), Math.round(e.responseEnd), e.transferSize]), nav: (() => { const n = performance.getEntriesByType('navigation')[0]; return [Math.round(n.responseStart), Math.round(n.responseEnd), Math.round(n.domContentLoadedEventEnd)]; })() }));
  console.log(`first frame ${Math.round(ff)}; nav ${r.nav}; marks ${Object.entries(r.t).map(([k, v]) => k + '=' + Math.round(v)).join(' ')}`);
  for (const x of r.res) console.log('   ', x.join(' '));
  await phone.close();
}
await lab.close();
