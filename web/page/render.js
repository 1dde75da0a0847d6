// A small WebGL2 renderer that draws a model the way the desktop's fixed-function one does:
// the same perspective (85 degrees vertical, near 0.01, far 1000), the model's +Z up, the
// camera's pitch and yaw, textures through the palette, nearest filtering, and as options
// the desktop's light at the camera and its ground grid (both from the core's arithmetic).
// It keeps the page's download small and the picture comparable with `spindrel-tool render`.
'use strict';

const SpindrelRender = (() => {
  const VS = `#version 300 es
  uniform mat4 mvp; in vec3 pos; in vec2 uv; in vec3 nrm; in vec3 ctr;
  out vec2 vuv; out vec3 vn; out vec3 vctr;
  void main() { vuv = uv; vn = nrm; vctr = ctr; gl_Position = mvp * vec4(pos, 1.0); }`;
  const FS = `#version 300 es
  precision highp float;
  uniform sampler2D tex; uniform vec4 color; uniform bool textured; uniform bool lit; uniform vec3 eye;
  in vec2 vuv; in vec3 vn; in vec3 vctr; out vec4 out_color;
  void main() {
    vec4 c = textured ? texture(tex, vuv) : color;
    // The desktop's FaceBrightness: a quarter ambient, the rest by the cosine between the
    // face's normal and the way to the camera; a face of no area is not shaded.
    vec3 to = eye - vctr;
    if (lit && dot(vn, vn) > 0.0 && dot(to, to) > 0.0) c.rgb *= 0.25 + 0.75 * clamp(dot(normalize(vn), normalize(to)), 0.0, 1.0);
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
      for (const n of ['mvp', 'tex', 'color', 'textured', 'lit', 'eye']) this.loc[n] = gl.getUniformLocation(p, n);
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
      // coordinates are copied in per corner. Each corner knows its face, whose normal and
      // centre the light needs.
      const byMat = new Map();
      for (const mesh of model.meshes)
        for (const [mat, corners] of mesh.faces) {
          if (!byMat.has(mat)) byMat.set(mat, { corners: [], faceOf: [], faces: [] });
          const group = byMat.get(mat);
          const face = group.faces.length;
          group.faces.push(corners.map((c) => c[0]));
          for (let i = 1; i + 1 < corners.length; i++) {
            group.corners.push(corners[0], corners[i], corners[i + 1]);
            group.faceOf.push(face, face, face);
          }
        }
      for (const g of this.groups) this.release(g);
      this.groups = [];
      for (const [mat, { corners, faceOf, faces }] of byMat) {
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
        const g = { mat, index, faceOf, faces, count: corners.length, color, pos: gl.createBuffer(), nrm: gl.createBuffer(), ctr: gl.createBuffer(), uv: gl.createBuffer(), vao: gl.createVertexArray() };
        gl.bindVertexArray(g.vao);
        gl.bindBuffer(gl.ARRAY_BUFFER, g.uv);
        gl.bufferData(gl.ARRAY_BUFFER, uv, gl.STATIC_DRAW);
        this.attrib('uv', 2);
        gl.bindBuffer(gl.ARRAY_BUFFER, g.pos);
        this.attrib('pos', 3);
        gl.bindBuffer(gl.ARRAY_BUFFER, g.nrm);
        this.attrib('nrm', 3);
        gl.bindBuffer(gl.ARRAY_BUFFER, g.ctr);
        this.attrib('ctr', 3);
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

    release(g) {
      const gl = this.gl;
      for (const b of [g.pos, g.nrm, g.ctr, g.uv]) if (b) gl.deleteBuffer(b);
      gl.deleteVertexArray(g.vao);
    }

    // placed: three floats per vertex, in the core's order.
    setPlaced(placed) {
      const gl = this.gl;
      for (const g of this.groups) {
        const pos = new Float32Array(g.count * 3);
        for (let i = 0; i < g.count; i++) {
          const v = g.index[i] * 3;
          pos[i * 3] = placed[v]; pos[i * 3 + 1] = placed[v + 1]; pos[i * 3 + 2] = placed[v + 2];
        }
        // Per face, as the desktop's FaceNormal (Newell's method) and LightFace (the mean
        // of the corners) have them.
        const faceNrm = new Float32Array(g.faces.length * 3);
        const faceCtr = new Float32Array(g.faces.length * 3);
        g.faces.forEach((corners, f) => {
          let nx = 0, ny = 0, nz = 0, cx = 0, cy = 0, cz = 0;
          for (let i = 0; i < corners.length; i++) {
            const a = corners[i] * 3, b = corners[(i + 1) % corners.length] * 3;
            nx += (placed[a + 1] - placed[b + 1]) * (placed[a + 2] + placed[b + 2]);
            ny += (placed[a + 2] - placed[b + 2]) * (placed[a] + placed[b]);
            nz += (placed[a] - placed[b]) * (placed[a + 1] + placed[b + 1]);
            cx += placed[a]; cy += placed[a + 1]; cz += placed[a + 2];
          }
          const n = Math.max(1, corners.length);
          // Unit length here: the squares of a large model's raw normal overflow a
          // half-float in the shader.
          const length = Math.hypot(nx, ny, nz);
          if (length > 0 && Number.isFinite(length)) faceNrm.set([nx / length, ny / length, nz / length], f * 3);
          faceCtr.set([cx / n, cy / n, cz / n], f * 3);
        });
        const nrm = new Float32Array(g.count * 3);
        const ctr = new Float32Array(g.count * 3);
        for (let i = 0; i < g.count; i++) {
          const f = g.faceOf[i] * 3;
          nrm.set(faceNrm.subarray(f, f + 3), i * 3);
          ctr.set(faceCtr.subarray(f, f + 3), i * 3);
        }
        gl.bindBuffer(gl.ARRAY_BUFFER, g.pos);
        gl.bufferData(gl.ARRAY_BUFFER, pos, gl.DYNAMIC_DRAW);
        gl.bindBuffer(gl.ARRAY_BUFFER, g.nrm);
        gl.bufferData(gl.ARRAY_BUFFER, nrm, gl.DYNAMIC_DRAW);
        gl.bindBuffer(gl.ARRAY_BUFFER, g.ctr);
        gl.bufferData(gl.ARRAY_BUFFER, ctr, gl.DYNAMIC_DRAW);
      }
    }

    // grid: the core's GroundGrid under the framed box; lines of constant x, then of
    // constant y, the middle one of each in the brighter colour, as the desktop draws them.
    setGrid(grid) {
      const gl = this.gl;
      const key = JSON.stringify(grid);
      if (this.grid && this.grid.key === key) return;
      if (this.grid) for (const part of this.grid.parts) { gl.deleteBuffer(part.pos); gl.deleteVertexArray(part.vao); }
      const plain = [], centre = [];
      for (let i = 0; i < grid.linesX; i++) {
        const x = grid.xFrom + i * grid.spacing;
        (2 * i + 1 === grid.linesX ? centre : plain).push(x, grid.yFrom, grid.z, x, grid.yTo, grid.z);
      }
      for (let i = 0; i < grid.linesY; i++) {
        const y = grid.yFrom + i * grid.spacing;
        (2 * i + 1 === grid.linesY ? centre : plain).push(grid.xFrom, y, grid.z, grid.xTo, y, grid.z);
      }
      const part = (lines, rgb) => {
        const p = { count: lines.length / 3, color: [...rgb.map((c) => c / 255), 1], pos: gl.createBuffer(), vao: gl.createVertexArray() };
        gl.bindVertexArray(p.vao);
        gl.bindBuffer(gl.ARRAY_BUFFER, p.pos);
        gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(lines), gl.STATIC_DRAW);
        this.attrib('pos', 3);
        gl.bindVertexArray(null);
        return p;
      };
      // kGridColour and kGridCentreColour.
      this.grid = { key, parts: [part(plain, [110, 110, 110]), part(centre, [170, 170, 170])] };
    }

    // cam: [x, y, z, pitch, yaw] as the desktop's camera holds them.
    draw(cam) {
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
      gl.uniform3f(this.loc.eye, cam[0], cam[1], cam[2]);
      for (const g of this.groups) {
        const t = this.textures[g.mat];
        gl.uniform1i(this.loc.textured, t ? 1 : 0);
        if (t) { gl.activeTexture(gl.TEXTURE0); gl.bindTexture(gl.TEXTURE_2D, t.tex); gl.uniform1i(this.loc.tex, 0); }
        gl.uniform4fv(this.loc.color, g.color);
        gl.bindVertexArray(g.vao);
        gl.drawArrays(gl.TRIANGLES, 0, g.count);
      }
      if (this.showGrid && this.grid) {
        gl.uniform1i(this.loc.textured, 0);
        gl.uniform1i(this.loc.lit, 0);
        for (const part of this.grid.parts) {
          gl.uniform4fv(this.loc.color, part.color);
          gl.bindVertexArray(part.vao);
          gl.drawArrays(gl.LINES, 0, part.count);
        }
      }
      gl.bindVertexArray(null);
    }
  }
  return { Renderer };
})();
