// The page: wires the controls to the core (spindrel.js/.wasm) and the renderer. Files the
// user gives are written into the core's in-memory file system; archives stand in for the
// game's archives, loose files sit together in one folder beside the model.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const LOOSE = '/loose/';
  const ARCHIVES = '/archives/';
  const state = {
    core: null, archives: [], listing: [], model: null, modelName: '', keys: new Map(),
    key: -1, keyName: '', frames: 0, fps: 15, frame: 0, playing: false, speed: 1,
    pitch: 0, yaw: 0, zoom: 1, pan: [0, 0, 0], cam: [0, -1, 0, 0, 180], extent: 0, logLines: [], drawn: 0,
  };
  let renderer;

  // ---- the core ----
  function call(name, ret, types, args) {
    const result = state.core.ccall(name, ret, types, args);
    pollLog();
    return result;
  }
  function json(name, types = [], args = []) {
    return JSON.parse(call(name, 'string', types, args));
  }
  function pollLog() {
    const out = JSON.parse(state.core.UTF8ToString(state.core._sw_log()));
    showLog(out.lines, out.show);
  }
  // Newest first; an error, or a warning that asks, opens the panel.
  function showLog(lines, show) {
    if (lines.length === 0 && !show) return;
    for (const line of lines) {
      state.logLines.unshift(line);
      if (line.startsWith('Error: ')) show = true;
    }
    state.logLines.length = Math.min(state.logLines.length, 500);
    $('msgs').textContent = state.logLines.join('\n');
    if (show) $('log').hidden = false;
  }

  // ---- files ----
  const ext = (name) => { const m = /\.[^./\\>]*$/.exec(name); return m ? m[0].toLowerCase() : ''; };
  const baseName = (name) => name.split(/[\\/>]/).pop();

  function addFile(name, bytes) {
    const fs = state.core.FS;
    const e = ext(name);
    if (e === '.gob' || e === '.goo') {
      // Messages name this path: the archive's own name, and a number after a name given before.
      fs.mkdirTree(ARCHIVES);
      const leaf = baseName(name);
      const stem = leaf.slice(0, -e.length);
      let path = ARCHIVES + leaf;
      for (let n = 2; fs.analyzePath(path).exists; n++) path = `${ARCHIVES}${stem} (${n})${leaf.slice(-e.length)}`;
      // The file system keeps the page's buffer rather than a copy of a few hundred MB.
      fs.writeFile(path, bytes, { canOwn: true });
      const listing = json('sw_list', ['string'], [path]);
      if (listing.error) { fs.unlink(path); return; }
      state.archives.push({ path, kind: e, files: listing.files, dirs: listing.dirs });
      const main = state.archives.find((a) => a.kind === '.gob');
      const exp = state.archives.find((a) => a.kind === '.goo');
      call('sw_set_archives', null, ['string', 'string'], [main ? main.path : '', exp ? exp.path : '']);
    } else {
      fs.mkdirTree(LOOSE);
      fs.writeFile(LOOSE + baseName(name), bytes);
    }
  }

  async function addFiles(files) {
    for (const f of files) addFile(f.name, new Uint8Array(await f.arrayBuffer()));
    refreshLists();
    const models = state.listing.filter((e) => ext(e.name) === '.3do');
    if (!state.model && models.length > 0) openModel(models[0].path);
  }

  function refreshLists() {
    const list = [];
    for (const a of state.archives)
      for (const [name, size] of a.files) list.push({ name, size, path: a.path + '>' + name, dir: name.includes('\\') ? name.slice(0, name.lastIndexOf('\\')) : '' });
    try {
      for (const name of state.core.FS.readdir(LOOSE)) if (name !== '.' && name !== '..') list.push({ name, size: 0, path: LOOSE + name, dir: '(loose files)' });
    } catch (e) { /* no loose files yet */ }
    state.listing = list;
    const dirs = [...new Set(list.map((e) => e.dir))].sort();
    const sel = $('dir');
    const was = sel.value;
    sel.innerHTML = '<option value="">(every directory)</option>' + dirs.map((d) => `<option>${escapeHtml(d || '\\')}</option>`).join('');
    sel.value = was;
    const cmps = list.filter((e) => ext(e.name) === '.cmp');
    const cmpSel = $('cmp');
    const cmpWas = cmpSel.value;
    cmpSel.innerHTML = '<option value="">built-in</option>' + cmps.map((e) => `<option value="${escapeHtml(e.path)}">${escapeHtml(baseName(e.name))}</option>`).join('');
    cmpSel.value = cmpWas;
    showFiles();
    showKeys();
  }

  function escapeHtml(s) {
    return s.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
  }

  function showFiles() {
    const dir = $('dir').value;
    const q = $('search').value.toLowerCase();
    const shown = state.listing.filter((e) => (!dir || e.dir === dir || (dir === '\\' && e.dir === '')) && e.name.toLowerCase().includes(q));
    const ul = $('files');
    ul.textContent = '';
    const frag = document.createDocumentFragment();
    for (const e of shown.slice(0, 2000)) {
      const li = document.createElement('li');
      li.textContent = e.name;
      li.title = e.size ? e.size + ' bytes' : e.path;
      li.onclick = () => openEntry(e);
      frag.appendChild(li);
    }
    ul.appendChild(frag);
  }

  function showKeys() {
    const ul = $('keys');
    ul.textContent = '';
    for (const e of state.listing.filter((x) => ext(x.name) === '.key')) {
      const li = document.createElement('li');
      li.textContent = baseName(e.name);
      if (e.path === state.keyName) li.className = 'on';
      li.onclick = () => { openKey(e.path); showKeys(); };
      ul.appendChild(li);
    }
  }

  function openEntry(e) {
    const x = ext(e.name);
    if (x === '.3do') openModel(e.path);
    else if (x === '.key') { openKey(e.path); showKeys(); }
    else if (x === '.cmp') { $('cmp').value = e.path; setPalette(e.path); }
  }

  // A name as a user gives it (robot.3do, 3do\robot.3do, or a full path) as a path the core opens.
  function resolve(name) {
    if (name.includes('>') || name.startsWith('/')) return name;
    const want = name.toLowerCase().replace(/\//g, '\\');
    const hit = state.listing.find((e) => e.name.toLowerCase() === want) ||
      state.listing.find((e) => baseName(e.name).toLowerCase() === baseName(want));
    return hit ? hit.path : name;
  }

  // ---- model and animation ----
  function openModel(path) {
    const geoset = Number($('geoset').value);
    const model = json('sw_open_model', ['string', 'number'], [path, geoset]);
    if (model.error) return false;
    state.model = model;
    state.modelName = path;
    $('empty').hidden = true;
    $('gltf').disabled = false;
    state.keys.clear();
    state.key = -1; state.keyName = ''; state.frames = 0; state.frame = 0; state.playing = false;
    uploadModel();
    pose();
    resetView();
    showKeys();
    updatePlayer();
    return true;
  }

  function uploadModel() {
    const core = state.core;
    const textures = state.model.materials.map((m, i) => {
      if (!m.width) return null;
      const ptr = call('sw_texture', 'number', ['number'], [i]);
      if (!ptr) return null;
      return { width: m.width, height: m.height, rgba: core.HEAPU8.slice(ptr, ptr + m.width * m.height * 4) };
    });
    renderer.setModel(state.model, textures);
  }

  function openKey(path) {
    if (!state.model) return false;
    let k = state.keys.get(path);
    if (!k) {
      k = json('sw_open_key', ['string'], [path]);
      if (k.error) return false;
      state.keys.set(path, k);
    }
    state.key = k.key; state.keyName = path; state.frames = k.frames; state.fps = k.fps || 15;
    state.frame = Math.min(state.frame, Math.max(0, state.frames - 1));
    pose();
    updatePlayer();
    return true;
  }

  function placed() {
    const n = state.model ? state.model.vertices * 3 : 0;
    const ptr = call('sw_pose', 'number', ['number', 'number'], [state.key, state.frame]);
    return ptr ? Array.from(state.core.HEAPF32.subarray(ptr >> 2, (ptr >> 2) + n)) : [];
  }

  function pose() {
    if (!state.model) return;
    renderer.setPlaced(placed());
    draw();
  }

  function setPalette(path) {
    call('sw_set_cmp', 'number', ['string'], [path]);
    if (!state.model) return;
    // Colour materials and textures change with the palette; the geometry and pose do not.
    const materials = json('sw_materials');
    if (materials.error) return;
    state.model.materials = materials;
    uploadModel();
    pose();
  }

  // ---- view ----
  function resetView() {
    state.pan = [0, 0, 0];
    state.zoom = 1;
    lookAt();
  }
  function lookAt() {
    const c = $('view');
    const aspect = c.clientWidth / Math.max(1, c.clientHeight);
    const framed = json('sw_look_at', ['number', 'number', 'number', 'number'], [state.pitch, state.yaw, state.zoom, aspect]);
    state.cam = framed.camera;
    renderer.setGrid(framed.grid);
    const d = Math.hypot(state.cam[0], state.cam[1], state.cam[2]);
    state.extent = Math.max(1, Math.ceil(d));
    draw();
  }
  function draw() {
    const cam = state.cam.slice();
    for (let i = 0; i < 3; i++) cam[i] += state.pan[i];
    renderer.draw(cam);
    state.drawn++;
  }

  function updatePlayer() {
    const f = $('frame');
    f.max = Math.max(0, state.frames - 1);
    f.value = state.frame;
    $('counter').textContent = `Frame ${state.frame} / ${Math.max(0, state.frames - 1)}`;
    $('play').textContent = state.playing ? 'Stop' : 'Play';
    // Nothing to play or step through until an animation is open.
    $('play').disabled = f.disabled = state.frames === 0;
  }
  function setFrame(n) {
    if (state.frames <= 0) return;
    state.frame = ((n % state.frames) + state.frames) % state.frames;
    pose();
    updatePlayer();
  }

  let last = 0, acc = 0;
  function tick(t) {
    if (state.playing && state.frames > 0) {
      acc += (t - last) / 1000 * state.fps * state.speed;
      if (acc >= 1) { const steps = Math.floor(acc); acc -= steps; setFrame(state.frame + steps); }
    }
    last = t;
    requestAnimationFrame(tick);
  }

  // ---- wiring ----
  function wire() {
    $('pick').onchange = (e) => addFiles([...e.target.files]);
    $('pickdir').onchange = (e) => addFiles([...e.target.files]);
    const drop = $('drop');
    for (const target of [drop, document.body]) {
      target.addEventListener('dragover', (e) => { e.preventDefault(); drop.classList.add('over'); });
      target.addEventListener('dragleave', () => drop.classList.remove('over'));
      target.addEventListener('drop', async (e) => {
        e.preventDefault(); e.stopPropagation();
        drop.classList.remove('over');
        const files = [];
        const walk = async (entry) => {
          if (entry.isFile) files.push(await new Promise((ok, no) => entry.file(ok, no)));
          else if (entry.isDirectory) {
            const reader = entry.createReader();
            for (;;) {
              const batch = await new Promise((ok, no) => reader.readEntries(ok, no));
              if (batch.length === 0) break;
              for (const b of batch) await walk(b);
            }
          }
        };
        const items = [...(e.dataTransfer.items || [])].map((i) => i.webkitGetAsEntry && i.webkitGetAsEntry()).filter(Boolean);
        if (items.length > 0) for (const it of items) await walk(it);
        else files.push(...e.dataTransfer.files);
        await addFiles(files);
      });
    }
    $('dir').onchange = showFiles;
    $('search').oninput = showFiles;
    $('geoset').onchange = () => { if (state.modelName) { const k = state.keyName, f = state.frame; openModel(state.modelName); if (k) { openKey(k); setFrame(f); } } };
    $('cmp').onchange = () => setPalette($('cmp').value);
    $('lighting').onchange = (e) => { renderer.lighting = e.target.checked; draw(); };
    $('grid').onchange = (e) => { renderer.showGrid = e.target.checked; draw(); };
    $('reset').onclick = () => { state.pitch = 0; state.yaw = 0; resetView(); };
    $('play').onclick = () => { state.playing = !state.playing && state.frames > 0; updatePlayer(); };
    $('frame').oninput = (e) => setFrame(Number(e.target.value));
    $('speed').onchange = (e) => { state.speed = Number(e.target.value); };
    $('clear').onclick = () => { state.logLines = []; $('msgs').textContent = ''; };
    $('close').onclick = () => { $('log').hidden = true; };
    $('png').onclick = () => { draw(); save($('view').toDataURL('image/png'), baseName(state.modelName || 'view').replace(/\.3do$/i, '') + '.png'); };
    $('gltf').onclick = () => { const bytes = exportGltf(); if (bytes) save(URL.createObjectURL(new Blob([bytes], { type: 'model/gltf+json' })), baseName(state.modelName).replace(/\.3do$/i, '') + '.gltf'); };
    document.addEventListener('keydown', (e) => {
      if (e.target.tagName === 'INPUT' && e.target.type !== 'range') return;
      if (e.key === 'ArrowLeft') { setFrame(state.frame - 1); e.preventDefault(); }
      else if (e.key === 'ArrowRight') { setFrame(state.frame + 1); e.preventDefault(); }
      else if (e.key === ' ') { state.playing = !state.playing && state.frames > 0; updatePlayer(); e.preventDefault(); }
    });
    const c = $('view');
    let dragging = null;
    c.addEventListener('pointerdown', (e) => { dragging = { x: e.clientX, y: e.clientY, pan: e.button === 2 || e.shiftKey }; c.setPointerCapture(e.pointerId); });
    c.addEventListener('pointerup', () => { dragging = null; });
    c.addEventListener('contextmenu', (e) => e.preventDefault());
    c.addEventListener('pointermove', (e) => {
      if (!dragging) return;
      const dx = e.clientX - dragging.x, dy = e.clientY - dragging.y;
      dragging.x = e.clientX; dragging.y = e.clientY;
      if (dragging.pan) {
        const s = state.extent / 400, yaw = state.cam[4] * Math.PI / 180;
        state.pan[0] -= (Math.cos(yaw) * dx) * s; state.pan[1] += (Math.sin(yaw) * dx) * s; state.pan[2] += dy * s;
        draw();
      } else {
        state.yaw += dx * 0.5;
        state.pitch = Math.max(-89, Math.min(89, state.pitch - dy * 0.5));
        lookAt();
      }
    });
    c.addEventListener('wheel', (e) => { e.preventDefault(); state.zoom = Math.max(0.05, Math.min(20, state.zoom * Math.exp(e.deltaY * 0.001))); lookAt(); }, { passive: false });
    window.addEventListener('resize', () => lookAt());
  }

  function exportGltf() {
    const core = state.core;
    const sizePtr = core._malloc(4);
    const ptr = core.ccall('sw_export_gltf', 'number', ['number'], [sizePtr]);
    const size = core.HEAP32[sizePtr >> 2];
    core._free(sizePtr);
    pollLog();
    return ptr ? core.HEAPU8.slice(ptr, ptr + size) : null;
  }

  function save(url, name) {
    const a = document.createElement('a');
    a.href = url; a.download = name;
    document.body.appendChild(a); a.click(); a.remove();
  }

  // index.html?archive=URL&model=NAME&key=NAME&frame=N&yaw=Y&pitch=P[&cmp=NAME]
  async function deepLink() {
    const q = new URLSearchParams(location.search);
    const archive = q.get('archive');
    if (archive) {
      const response = await fetch(archive);
      if (!response.ok) {
        showLog([`Error: Cannot fetch ${archive}: ${response.status} ${response.statusText}`], true);
        return;
      }
      addFile(baseName(new URL(archive, location.href).pathname), new Uint8Array(await response.arrayBuffer()));
      refreshLists();
    }
    if (q.get('cmp')) { const p = resolve(q.get('cmp')); $('cmp').value = p; call('sw_set_cmp', 'number', ['string'], [p]); }
    state.yaw = Number(q.get('yaw') || 0);
    state.pitch = Number(q.get('pitch') || 0);
    if (q.get('geoset')) $('geoset').value = q.get('geoset');
    const model = q.get('model');
    if (model) {
      if (!openModel(resolve(model))) return;
    } else if (archive) {
      const first = state.listing.find((e) => ext(e.name) === '.3do');
      if (first) openModel(first.path);
    }
    if (q.get('key')) { openKey(resolve(q.get('key'))); showKeys(); }
    if (q.get('frame')) setFrame(Number(q.get('frame')));
    if (q.get('play') === '1') { state.playing = state.frames > 0; updatePlayer(); }
  }

  // What the browser tests and the benchmarks read.
  window.spindrel = {
    state,
    placed: () => placed(),
    setFrame: (n) => setFrame(n),
    openKey: (name) => openKey(resolve(name)),
    exportGltf: () => exportGltf(),
    addFile: (name, bytes) => { addFile(name, bytes); refreshLists(); },
    log: () => state.logLines.slice(),
  };

  SpindrelCore().then(async (core) => {
    state.core = core;
    renderer = new SpindrelRender.Renderer($('view'));
    core._sw_set_max_texture(renderer.gl.getParameter(renderer.gl.MAX_TEXTURE_SIZE));
    wire();
    try {
      await deepLink();
    } finally {
      requestAnimationFrame((t) => { last = t; tick(t); });
      document.body.dataset.ready = '1';
    }
  });
})();
