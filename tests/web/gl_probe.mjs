// A look inside the page's WebGL for the figures of scripts/web-bench: run in the page before the
// game (openGame's `prepare`), it counts every WebGL call of each frame and, per kind of draw
// (known by its program's shaders: terrain, props, sky, particles, the HUD, the stretch), the draw
// calls, vertices and instances. Draws of the kinds in window.zfProbe.skip are left out, so a
// frame's time can be measured without them. It costs a little script time per call itself.
export function glProbe() {
  const probe = window.zfProbe = {skip: new Set(), kinds: {}, calls: {}, callMs: {}, frames: 0, attributes: null, gl: null, marks: {}};
  const proto = WebGL2RenderingContext.prototype;
  const sources = new WeakMap();
  const kindOf = new WeakMap();
  let program = null;
  let offscreen = false;

  const kind = (text) => {
    const has = (word) => text.includes(word);
    if (has('#define TERRAIN')) return 'terrain';
    if (has('iModel')) return (has('#define TEXTURED') ? 'props textured' : 'props plain') + (has('#define POINT_LIGHTS') ? ' lit' : '');
    if (has('uPixelScale')) return 'stars';
    if (has('uRight')) return 'particles';
    if (has('uAtlas')) return 'hud shapes';
    if (has('uRect')) return 'hud pictures';
    if (has('uPicture')) return 'stretch';
    if (has('uCameraPosition')) return 'sky';
    return 'other';
  };
  const count = (name) => { probe.calls[name] = (probe.calls[name] || 0) + 1; };
  const tally = (vertices, instances) => {
    const name = (kindOf.get(program) || 'none') + (offscreen ? '' : ' (to screen)');
    const k = probe.kinds[name] ||= {draws: 0, vertices: 0, instances: 0};
    k.draws += 1;
    k.vertices += vertices * instances;
    k.instances += instances;
    return probe.skip.has(kindOf.get(program));
  };

  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof d.value !== 'function' || name === 'constructor') continue;
    const call = d.value;
    let wrapped = function (...args) { count(name); return call.apply(this, args); };
    if (name === 'linkProgram') wrapped = function (p) { count(name); call.call(this, p); probe.marks.linked = performance.now(); };
    if (name === 'shaderSource') wrapped = function (s, text) { count(name); sources.set(s, text); return call.call(this, s, text); };
    if (name === 'attachShader') {
      // A program's kind is known from both its shaders' text, joined as they are attached.
      wrapped = function (p, s) {
        count(name);
        sources.set(p, (sources.get(p) || '') + (sources.get(s) || ''));
        kindOf.set(p, kind(sources.get(p)));
        return call.call(this, p, s);
      };
    }
    if (name === 'useProgram') wrapped = function (p) { count(name); program = p; return call.call(this, p); };
    if (name === 'bindFramebuffer') wrapped = function (t, f) { count(name); offscreen = !!f; return call.call(this, t, f); };
    if (name === 'drawArrays') wrapped = function (m, f, n) { count(name); if (!tally(n, 1)) call.call(this, m, f, n); };
    if (name === 'drawElements') wrapped = function (m, n, t, o) { count(name); if (!tally(n, 1)) call.call(this, m, n, t, o); };
    if (name === 'drawArraysInstanced') wrapped = function (m, f, n, i) { count(name); if (!tally(n, i)) call.call(this, m, f, n, i); };
    if (name === 'drawElementsInstanced') wrapped = function (m, n, t, o, i) { count(name); if (!tally(n, i)) call.call(this, m, n, t, o, i); };
    // The time inside each call (a call that waits for the GPU process shows here), and when the
    // first draw came.
    const inner = wrapped;
    proto[name] = function (...args) {
      const start = performance.now();
      try {
        return inner.apply(this, args);
      } finally {
        const end = performance.now();
        probe.callMs[name] = (probe.callMs[name] || 0) + end - start;
        if (name.startsWith('draw')) probe.marks.firstDraw ??= start;
      }
    };
  }
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    const gl = getContext.call(this, type, attributes);
    if (gl && type === 'webgl2' && !probe.gl) {
      probe.gl = gl;
      probe.marks.context = performance.now();
      probe.asked = attributes;
      probe.attributes = gl.getContextAttributes();
    }
    return gl;
  };
  // The display frames' times and the game's turn in each.
  let times = [];
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => ask((at) => {
    probe.frames += 1;
    const start = performance.now();
    callback(at);
    times.push([at, performance.now() - start]);
  });
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)] || 0;
  // Clears the counts; returns those since the last reset, per frame.
  probe.take = () => {
    const per = (n) => +(n / Math.max(probe.frames, 1)).toFixed(1);
    const kinds = Object.fromEntries(Object.entries(probe.kinds).map(([k, v]) => [k, {draws: per(v.draws), vertices: per(v.vertices), instances: per(v.instances)}]));
    const calls = Object.fromEntries(Object.entries(probe.calls).sort((a, b) => b[1] - a[1]).map(([k, v]) => [k, per(v)]));
    const callMs = Object.fromEntries(Object.entries(probe.callMs).sort((a, b) => b[1] - a[1]).map(([k, v]) => [k, +(v / Math.max(probe.frames, 1)).toFixed(2)]));
    const periods = times.slice(1).map(([at], i) => at - times[i][0]);
    const out = {frames: probe.frames, periodMs: median(periods), turnMs: median(times.map(([, ms]) => ms)), kinds, calls, callMs};
    times = [];
    probe.kinds = {};
    probe.calls = {};
    probe.callMs = {};
    probe.frames = 0;
    return out;
  };
}
