// The page in a real browser: Debian's chromium, headless, driven by puppeteer-core, one
// session for every case. Serves build/web on 127.0.0.1 itself (an ephemeral port).
//   node browser_test.js <build/web> <spindrel-tool> <samples/demo.gob> <fuzz corpus dir>
// Prints "ok <case>" / "FAIL <case>: why" per case and exits 1 when any failed.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const validator = require('gltf-validator');

const [webDir, tool, demoGob, corpusDir] = process.argv.slice(2).map((a) => path.resolve(a));
const types = { '.png': 'image/png', '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };

// The desktop's picture for the comparison case, served beside the page.
const toolPicture = path.join(os.tmpdir(), `spindrel-web-test-${process.pid}.png`);

function serve() {
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = url === '/tool-picture.png' ? toolPicture : path.join(webDir, url);
    if ((file !== toolPicture && !file.startsWith(path.resolve(webDir))) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

const failures = [];
async function check(name, body) {
  try {
    await body();
    console.log(`ok ${name}`);
  } catch (e) {
    failures.push(name);
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
function assert(cond, why) { if (!cond) throw new Error(why); }

async function main() {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'spindrel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--window-size=800,600'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600 });
    const pageErrors = [];
    page.on('pageerror', (e) => pageErrors.push(e.message));
    const ready = () => page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 30000 });
    const canvas = () => page.evaluate(() => document.getElementById('view').toDataURL());

    await check('deep link opens the demo robot', async () => {
      await page.goto(`${base}index.html?archive=demo/demo.gob&model=robot.3do&key=walk.key&frame=3&yaw=30&pitch=-15&cmp=demo.cmp`);
      await ready();
      const s = await page.evaluate(() => ({ model: spindrel.state.modelName, frames: spindrel.state.frames, frame: spindrel.state.frame, log: spindrel.log(), textures: spindrel.state.model.materials.filter((m) => m.width > 0).length }));
      assert(/robot\.3do$/i.test(s.model), `model ${s.model}`);
      assert(s.frames === 25 && s.frame === 3, `frames ${s.frames} frame ${s.frame}`);
      assert(s.textures === 4, `${s.textures} textures read`);
      assert(s.log.length === 0, `log: ${s.log.join(' | ')}`);
      assert((await page.$eval('#counter', (e) => e.textContent)) === 'Frame 3 / 24', 'frame counter');
    });

    // The two rasterisers (Mesa's for the tool, SwiftShader's here) may settle a pixel on a
    // face's edge differently; anything beyond edges would show as far more pixels. The grid
    // and the light are the desktop's too.
    for (const look of [[], ['--grid', '--light']]) {
      await check(`the picture equals spindrel-tool render but for edge pixels${look.length ? ' (' + look.join(' ') + ')' : ''}`, async () => {
        execFileSync(tool, ['--jkgob', demoGob, 'render', 'robot.3do', 'walk.key', '--frame', '3', '--yaw', '30',
          '--pitch', '-15', '--cmp', 'demo.cmp', '--size', '640x480', ...look, '-o', toolPicture], { stdio: 'ignore' });
        const r = await page.evaluate(async (on) => {
          for (const id of ['grid', 'lighting']) {
            const box = document.getElementById(id);
            if (box.checked !== on) box.click();
          }
          const c = document.getElementById('view');
          c.style.flex = 'none'; c.style.width = '640px'; c.style.height = '480px';
          window.dispatchEvent(new Event('resize'));
          const img = new Image();
          // A document keeps the images it has seen by URL, whatever the server says.
          img.src = `tool-picture.png?${Date.now()}`;
          await img.decode();
          const t = document.createElement('canvas');
          t.width = 640; t.height = 480;
          const g = t.getContext('2d');
          g.drawImage(img, 0, 0);
          const want = g.getImageData(0, 0, 640, 480).data;
          g.drawImage(c, 0, 0);
          const got = g.getImageData(0, 0, 640, 480).data;
          let off = 0;
          for (let i = 0; i < want.length; i += 4) {
            if (Math.max(Math.abs(want[i] - got[i]), Math.abs(want[i + 1] - got[i + 1]), Math.abs(want[i + 2] - got[i + 2])) > 32) off++;
          }
          c.style.flex = ''; c.style.width = ''; c.style.height = '';
          window.dispatchEvent(new Event('resize'));
          return { size: [c.width, c.height], off };
        }, look.length > 0);
        assert(r.off <= 640 * 480 / 200, `${r.off} pixels differ by more than 32 levels`);
      });
    }
    await page.evaluate(() => { for (const id of ['grid', 'lighting']) if (document.getElementById(id).checked) document.getElementById(id).click(); });

    await check('walk plays: the frame counter advances and the picture changes', async () => {
      const before = await canvas();
      const counter = await page.$eval('#counter', (e) => e.textContent);
      await page.keyboard.press('Space');
      await page.waitForFunction((c) => document.getElementById('counter').textContent !== c, { timeout: 10000 }, counter);
      await page.keyboard.press('Space');
      assert(!(await page.evaluate(() => spindrel.state.playing)), 'Space stops');
      assert((await canvas()) !== before, 'the canvas did not change');
      const f = await page.evaluate(() => spindrel.state.frame);
      await page.keyboard.press('ArrowRight');
      assert((await page.evaluate(() => spindrel.state.frame)) === (f + 1) % 25, 'Right steps a frame');
      await page.keyboard.press('ArrowLeft');
      assert((await page.evaluate(() => spindrel.state.frame)) === f, 'Left steps back');
    });

    await check('placed vertices equal spindrel-tool info', async () => {
      for (const [key, frames] of [['walk.key', [0, 6, 13, 24]], ['jump.key', [0, 15, 30]], ['wave.key', [4, 20]]]) {
        for (const frame of frames) {
          const out = JSON.parse(execFileSync(tool, ['--jkgob', demoGob, 'info', 'robot.3do', '--key', key, '--frame', String(frame), '--vertices'], { encoding: 'utf8' }));
          const want = out.placed.flat(2);
          const got = await page.evaluate((k, n) => { spindrel.openKey(k); spindrel.setFrame(n); return spindrel.placed(); }, key, frame);
          assert(got.length === want.length, `${key} ${frame}: ${got.length} values, tool ${want.length}`);
          let worst = 0;
          want.forEach((w, i) => { worst = Math.max(worst, Math.abs(w - got[i])); });
          assert(worst <= 1e-4, `${key} frame ${frame}: differs by ${worst}`);
        }
      }
    });

    await check('glTF export passes the Khronos validator', async () => {
      const bytes = await page.evaluate(() => Array.from(spindrel.exportGltf() || []));
      assert(bytes.length > 0, 'no document');
      const report = await validator.validateBytes(new Uint8Array(bytes), { maxIssues: 50 });
      assert(report.issues.numErrors === 0, JSON.stringify(report.issues.messages));
      const doc = JSON.parse(Buffer.from(bytes).toString('utf8'));
      assert(doc.animations.length === 3, `${doc.animations.length} animations`);
    });

    await check('a hostile archive shows an error and the page goes on', async () => {
      for (const name of ['rebuild/not_a_gob', 'gob/gob2_count_too_large', 'gob/gob2_entries_outside']) {
        const bytes = Array.from(fs.readFileSync(path.join(corpusDir, name)));
        await page.evaluate((n, b) => spindrel.addFile(n + '.gob', new Uint8Array(b)), path.basename(name), bytes);
      }
      const log = await page.evaluate(() => spindrel.log());
      assert(log.some((l) => /^Error: .*not_a_gob\.gob is not a GOB file$/.test(l)), `log: ${log.join(' | ')}`);
      assert(log.some((l) => /^Warning: Damaged archive .*gob2_count_too_large\.gob/.test(l)), `log: ${log.join(' | ')}`);
      assert(!(await page.$eval('#log', (e) => e.hidden)), 'the log panel is hidden');
      const text = await page.$eval('#msgs', (e) => e.textContent);
      assert(text.includes('Error: '), 'the panel does not show the error');
      const before = await canvas();
      await page.evaluate(() => { spindrel.openKey('jump.key'); spindrel.setFrame(15); });
      assert((await canvas()) !== before, 'the page stopped drawing');
    });

    await check('a palette picked after opening recolours and keeps the model and animations', async () => {
      const go = async (q) => { await page.goto(`${base}index.html?archive=demo/demo.gob&model=robot.3do&key=walk.key&frame=5${q}`); await ready(); };
      await go('&cmp=demo.cmp');
      const want = await canvas();
      await go('');
      const plain = await canvas();
      // Every animation the core holds, and one of their poses, must outlive the switch.
      const jump = () => page.evaluate(() => { spindrel.openKey('jump.key'); spindrel.setFrame(15); const p = spindrel.placed(); spindrel.openKey('walk.key'); spindrel.setFrame(5); return p; });
      const jumpBefore = await jump();
      await page.evaluate(() => spindrel.openKey('wave.key'));
      await page.evaluate(() => { spindrel.openKey('walk.key'); spindrel.setFrame(5); });
      await page.select('#cmp', await page.$eval('#cmp', (s) => [...s.options].find((o) => /demo\.cmp$/i.test(o.value)).value));
      assert(plain !== want, 'the built-in palette draws as demo.cmp');
      assert((await canvas()) === want, 'the picture after picking demo.cmp differs from the deep link\'s');
      const s = await page.evaluate(() => ({ model: spindrel.state.modelName, key: spindrel.state.keyName, frame: spindrel.state.frame }));
      assert(/robot\.3do$/i.test(s.model) && /walk\.key$/i.test(s.key) && s.frame === 5, `now ${s.model} ${s.key} frame ${s.frame}`);
      const jumpAfter = await jump();
      assert(jumpAfter.length > 0 && jumpAfter.every((v, i) => v === jumpBefore[i]), 'jump.key poses differently after the switch');
      const doc = JSON.parse(Buffer.from(await page.evaluate(() => Array.from(spindrel.exportGltf()))).toString('utf8'));
      assert(doc.animations.length === 3, `the core holds ${doc.animations.length} animations, not 3`);
    });

    await check('a dropped archive opens the robot', async () => {
      await page.goto(`${base}index.html`);
      await ready();
      const bytes = Array.from(fs.readFileSync(demoGob));
      await page.evaluate(async (b) => {
        const dt = new DataTransfer();
        dt.items.add(new File([new Uint8Array(b)], 'demo.gob'));
        document.getElementById('drop').dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));
      }, bytes);
      await page.waitForFunction(() => spindrel.state.model !== null, { timeout: 10000 });
      const names = await page.$$eval('#files li', (l) => l.map((e) => e.textContent));
      assert(names.includes('3do\\robot.3do'), `listing: ${names.join(', ')}`);
      await page.type('#search', 'key');
      const keys = await page.$$eval('#files li', (l) => l.map((e) => e.textContent));
      assert(keys.length === 3 && keys.every((k) => k.endsWith('.key')), `search: ${keys.join(', ')}`);
    });

    if (pageErrors.length > 0) {
      failures.push('page errors');
      console.log(`FAIL page errors: ${pageErrors.join(' | ')}`);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(toolPicture, { force: true });
  }
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((e) => { console.log(`FAIL ${e.stack}`); process.exit(1); });
