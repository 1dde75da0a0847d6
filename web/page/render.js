// A small WebGL2 renderer that draws a model the way the desktop's fixed-function one does:
// the same perspective (85 degrees vertical, near 0.01, far 1000), the model's +Z up, the
// camera's pitch and yaw, textures through the palette, nearest filtering, no lighting
// unless asked. It keeps the page's download small and the picture comparable with
// `spindrel-tool render`.
'use strict';

const SpindrelRender = (() => {
  const VS = `#version 300 es
  uniform mat4 mvp; in vec3 pos; in vec2 uv; in vec3 nrm;
  out vec2 vuv; out vec3 vn;
  void main() { vuv = uv; vn = nrm; gl_Position = mvp * vec4(pos, 1.0); }`;
  const FS = `#version 300 es
  precision mediump float;
  uniform sampler2D tex; uniform vec4 color; uniform bool textured; uniform bool lit;
  in vec2 vuv; in vec3 vn; out vec4 out_color;
  void main() {
    vec4 c = textured ? texture(tex, vuv) : color;
    if (lit) { float d = abs(dot(normalize(vn), normalize(vec3(0.3, -0.5, 0.8)))); c.rgb *= 0.35 + 0.65 * d; }
    out_color = c;
  }`;

  function shader(gl, type, text) {
    const s = gl.createShader(type);
    gl.shaderSource(s, text);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
    return s;
  }

  // Column-major 4x4 helpers.
  function mul(a, b) {
    const r = new Float32Array(16);
    for (let c = 0; c < 4; c++)
      for (let rr = 0; rr < 4; rr++) {
        let s = 0;
        for (let k = 0; k < 4; k++) s += a[k * 4 + rr] * b[c * 4 + k];
        r[c * 4 + rr] = s;
      }
    return r;
  }
  function perspective(fovy, aspect, near, far) {
    const f = 1 / Math.tan(fovy * Math.PI / 360);
    return new Float32Array([f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + near) / (near - far), -1,
      0, 0, 2 * far * near / (near - far), 0]);
  }
  function rotate(deg, x, y, z) {
    const a = deg * Math.PI / 180, c = Math.cos(a), s = Math.sin(a), t = 1 - c;
    return new Float32Array([t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0,
      t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0,
      t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0, 0, 0, 0, 1]);
  }
  function translate(x, y, z) {
    return new Float32Array([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1]);
  }

  class Renderer {
    constructor(canvas) {
      this.canvas = canvas;
      const gl = canvas.getContext('webgl2', { preserveDrawingBuffer: true, antialias: false });
      if (!gl) throw new Error('This browser has no WebGL2');
      this.gl = gl;
      const p = gl.createProgram();
      gl.attachShader(p, shader(gl, gl.VERTEX_SHADER, VS));
      gl.attachShader(p, shader(gl, gl.FRAGMENT_SHADER, FS));
      gl.linkProgram(p);
      this.program = p;
      this.loc = {};
      for (const n of ['mvp', 'tex', 'color', 'textured', 'lit']) this.loc[n] = gl.getUniformLocation(p, n);
      this.groups = [];
      this.textures = [];
      this.grid = null;
      this.lighting = false;
      this.showGrid = false;
    }

    // model: the core's answer of sw_open_model; textures: per material {width, height, rgba} or null.
    setModel(model, textures) {
      const gl = this.gl;
      for (const t of this.textures) if (t) gl.deleteTexture(t.tex);
      this.textures = textures.map((t) => {
        if (!t) return null;
        const tex = gl.createTexture();
        gl.bindTexture(gl.TEXTURE_2D, tex);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, t.width, t.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, t.rgba);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
        return { tex, width: t.width, height: t.height };
      });
      // Faces are fans; one draw group per material, vertices unshared so that placed
      // coordinates are copied in per corner.
      const byMat = new Map();
      for (const mesh of model.meshes)
        for (const [mat, corners] of mesh.faces) {
          if (!byMat.has(mat)) byMat.set(mat, []);
          const list = byMat.get(mat);
          for (let i = 1; i + 1 < corners.length; i++) list.push(corners[0], corners[i], corners[i + 1]);
        }
      this.groups = [];
      for (const [mat, corners] of byMat) {
        const m = model.materials[mat];
        const t = this.textures[mat];
        const index = new Uint32Array(corners.length);
        const uv = new Float32Array(corners.length * 2);
        corners.forEach(([v, u, w], i) => {
          index[i] = v;
          uv[i * 2] = t ? u / t.width : u;
          uv[i * 2 + 1] = t ? w / t.height : w;
        });
        const color = m && m.color ? [m.color[0] / 255, m.color[1] / 255, m.color[2] / 255, 1] : [1, 1, 1, 1];
        const g = { mat, index, count: corners.length, color, pos: gl.createBuffer(), nrm: gl.createBuffer(), uv: gl.createBuffer(), vao: gl.createVertexArray() };
        gl.bindVertexArray(g.vao);
        gl.bindBuffer(gl.ARRAY_BUFFER, g.uv);
        gl.bufferData(gl.ARRAY_BUFFER, uv, gl.STATIC_DRAW);
        this.attrib('uv', 2);
        gl.bindBuffer(gl.ARRAY_BUFFER, g.pos);
        this.attrib('pos', 3);
        gl.bindBuffer(gl.ARRAY_BUFFER, g.nrm);
        this.attrib('nrm', 3);
        gl.bindVertexArray(null);
        this.groups.push(g);
      }
    }

    attrib(name, size) {
      const gl = this.gl;
      const at = gl.getAttribLocation(this.program, name);
      if (at < 0) return;
      gl.enableVertexAttribArray(at);
      gl.vertexAttribPointer(at, size, gl.FLOAT, false, 0, 0);
    }

    // placed: three floats per vertex, in the core's order.
    setPlaced(placed) {
      const gl = this.gl;
      for (const g of this.groups) {
        const pos = new Float32Array(g.count * 3);
        const nrm = new Float32Array(g.count * 3);
        for (let i = 0; i < g.count; i++) {
          const v = g.index[i] * 3;
          pos[i * 3] = placed[v]; pos[i * 3 + 1] = placed[v + 1]; pos[i * 3 + 2] = placed[v + 2];
        }
        for (let i = 0; i + 2 < g.count; i += 3) {
          const a = i * 3, b = a + 3, c = a + 6;
          const ux = pos[b] - pos[a], uy = pos[b + 1] - pos[a + 1], uz = pos[b + 2] - pos[a + 2];
          const vx = pos[c] - pos[a], vy = pos[c + 1] - pos[a + 1], vz = pos[c + 2] - pos[a + 2];
          const n = [uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx];
          for (let k = 0; k < 3; k++) nrm.set(n, a + k * 3);
        }
        gl.bindBuffer(gl.ARRAY_BUFFER, g.pos);
        gl.bufferData(gl.ARRAY_BUFFER, pos, gl.DYNAMIC_DRAW);
        gl.bindBuffer(gl.ARRAY_BUFFER, g.nrm);
        gl.bufferData(gl.ARRAY_BUFFER, nrm, gl.DYNAMIC_DRAW);
      }
    }

    gridLines(extent) {
      const gl = this.gl;
      const lines = [];
      const step = extent / 10;
      for (let i = -10; i <= 10; i++) {
        lines.push(i * step, -extent, 0, i * step, extent, 0, -extent, i * step, 0, extent, i * step, 0);
      }
      const g = { count: lines.length / 3, pos: gl.createBuffer(), vao: gl.createVertexArray() };
      gl.bindVertexArray(g.vao);
      gl.bindBuffer(gl.ARRAY_BUFFER, g.pos);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(lines), gl.STATIC_DRAW);
      this.attrib('pos', 3);
      gl.bindVertexArray(null);
      return g;
    }

    // cam: [x, y, z, pitch, yaw] as the desktop's camera holds them.
    draw(cam, gridExtent) {
      const gl = this.gl;
      const c = this.canvas;
      const w = Math.max(1, Math.round(c.clientWidth * devicePixelRatio));
      const h = Math.max(1, Math.round(c.clientHeight * devicePixelRatio));
      if (c.width !== w || c.height !== h) { c.width = w; c.height = h; }
      gl.viewport(0, 0, w, h);
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      gl.enable(gl.DEPTH_TEST);
      let m = perspective(85, w / h, 0.01, 1000);
      m = mul(m, rotate(-90, 1, 0, 0));
      m = mul(m, rotate(-cam[3], 1, 0, 0));
      m = mul(m, rotate(-cam[4], 0, 0, 1));
      m = mul(m, translate(-cam[0], -cam[1], -cam[2]));
      gl.useProgram(this.program);
      gl.uniformMatrix4fv(this.loc.mvp, false, m);
      gl.uniform1i(this.loc.lit, this.lighting ? 1 : 0);
      for (const g of this.groups) {
        const t = this.textures[g.mat];
        gl.uniform1i(this.loc.textured, t ? 1 : 0);
        if (t) { gl.activeTexture(gl.TEXTURE0); gl.bindTexture(gl.TEXTURE_2D, t.tex); gl.uniform1i(this.loc.tex, 0); }
        gl.uniform4fv(this.loc.color, g.color);
        gl.bindVertexArray(g.vao);
        gl.drawArrays(gl.TRIANGLES, 0, g.count);
      }
      if (this.showGrid && gridExtent > 0) {
        if (!this.grid || this.grid.extent !== gridExtent) { this.grid = this.gridLines(gridExtent); this.grid.extent = gridExtent; }
        gl.uniform1i(this.loc.textured, 0);
        gl.uniform1i(this.loc.lit, 0);
        gl.uniform4fv(this.loc.color, [0.4, 0.4, 0.4, 1]);
        gl.bindVertexArray(this.grid.vao);
        gl.drawArrays(gl.LINES, 0, this.grid.count);
      }
      gl.bindVertexArray(null);
    }
  }
  return { Renderer };
})();
