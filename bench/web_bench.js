// The browser edition's figures, printed as one table (make web first; see bench/README.md):
//   NODE_PATH=$(npm root -g) node bench/web_bench.js [build/web] [spindrel-tool] [bench_pose]
// transfer size (gzip -9 of what the page loads), deep link to first picture of the demo
// robot (cold: first load of a fresh profile; warm: median of 5 reloads), listing a
// 1,500-model archive (fetched, put into the file system, directory read, list drawn), and
// posing the robot by walk.key in the browser against bench_pose natively.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..');
const webDir = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const tool = process.argv[3] || path.join(root, 'build/default/src/tool/spindrel-tool');
const benchPose = process.argv[4] || path.join(root, 'build/default/bench/bench_pose');
const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];

function bigArchive(dir) {
  const gob = path.join(dir, 'big.gob');
  const models = path.join(dir, 'models');
  fs.mkdirSync(models, { recursive: true });
  const robot = fs.readFileSync(path.join(root, 'samples/demo/3do/robot.3do'));
  const names = [];
  for (let i = 0; i < 1500; i++) {
    const name = path.join(models, `m${String(i).padStart(4, '0')}.3do`);
    fs.writeFileSync(name, robot);
    names.push(name);
  }
  for (let i = 0; i < names.length; i += 300) {
    execFileSync(tool, ['add', gob, '--dir', '3do', ...names.slice(i, i + 300)], { stdio: 'ignore' });
  }
  return gob;
}

async function main() {
  const files = ['index.html', 'spindrel.js', 'spindrel.wasm', 'app.js', 'render.js', 'style.css'];
  let raw = 0, gz = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(webDir, f));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'spindrel-web-bench-'));
  const big = bigArchive(temp);
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = url === '/big.gob' ? big : path.join(webDir, url);
    if (!fs.existsSync(file) || fs.statSync(file).isDirectory()) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': file.endsWith('.wasm') ? 'application/wasm' : file.endsWith('.js') ? 'text/javascript' : 'text/html' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = path.join(temp, 'profile');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  const out = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600 });
    const link = `${base}index.html?archive=demo/demo.gob&model=robot.3do&key=walk.key&frame=4&yaw=30&pitch=-15&cmp=demo.cmp`;
    const firstPicture = async () => {
      await page.goto(link);
      await page.waitForFunction(() => document.body.dataset.ready === '1' && spindrel.state.drawn > 0);
      return page.evaluate(() => performance.now());
    };
    const cold = await firstPicture();
    const warm = [];
    for (let i = 0; i < 5; i++) warm.push(await firstPicture());
    const poseWeb = await page.evaluate(() => {
      const k = spindrel.state.keys.values().next().value.key;
      return spindrel.state.core.ccall('sw_bench_pose', 'number', ['number', 'number'], [k, 200]);
    });
    const listing = [];
    for (let i = 0; i < 3; i++) {
      await page.goto(`${base}index.html`);
      await page.waitForFunction(() => document.body.dataset.ready === '1');
      listing.push(await page.evaluate(async () => {
        const start = performance.now();
        const bytes = new Uint8Array(await (await fetch('big.gob')).arrayBuffer());
        const fetched = performance.now();
        spindrel.addFile('big.gob', bytes);
        const n = document.querySelectorAll('#files li').length;
        if (n !== 1500) throw new Error(`${n} entries listed`);
        return [performance.now() - fetched, fetched - start];
      }));
    }
    const native = execFileSync(benchPose, [path.join(root, 'samples/demo/3do/robot.3do'), path.join(root, 'samples/demo/3do/key/walk.key'), '2'], { encoding: 'utf8' });
    const poseNative = Number(/([\d.]+) ms\/frame/.exec(native)[1]);
    const bigMB = (fs.statSync(big).size / 1e6).toFixed(0);
    out.push(['transfer size (wasm + js + html + css, gzip -9)', `${(gz / 1024).toFixed(0)} KiB (${(raw / 1024).toFixed(0)} KiB raw)`, '<= 1.5 MB']);
    out.push(['deep link to first picture, cold / warm median', `${cold.toFixed(0)} ms / ${median(warm).toFixed(0)} ms`, '<= 500 ms']);
    out.push([`listing a 1,500-model archive (${bigMB} MB) once in memory, median of 3`, `${median(listing.map((l) => l[0])).toFixed(0)} ms (fetching it: ${median(listing.map((l) => l[1])).toFixed(0)} ms)`, '<= 1 s']);
    out.push(['posing the robot by walk.key, per frame: browser / native', `${poseWeb.toFixed(4)} ms / ${poseNative.toFixed(4)} ms = ${(poseWeb / poseNative).toFixed(2)}x`, '<= 2x']);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(temp, { recursive: true, force: true });
  }
  console.log('| figure | measured | goal |\n| --- | --- | --- |');
  for (const row of out) console.log(`| ${row.join(' | ')} |`);
}

main().catch((e) => { console.error(e); process.exit(1); });
