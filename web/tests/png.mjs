// Just enough PNG reading to look at Chromium's screenshots: 8-bit RGB or RGBA, not interlaced.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6))
        throw new Error(`unsupported PNG (depth ${depth}, colour ${colour}, interlace ${interlace})`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      out[o] = line[x * channels];
      out[o + 1] = line[x * channels + 1];
      out[o + 2] = line[x * channels + 2];
      out[o + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    previous = line;
  }
  return { width, height, pixels: out };
}

// The picture's pixels inside a rectangle of display pixels, as [r, g, b] triples.
export function region(image, left, top, right, bottom) {
  const out = [];
  const x0 = Math.max(0, Math.floor(left)), x1 = Math.min(image.width, Math.ceil(right));
  const y0 = Math.max(0, Math.floor(top)), y1 = Math.min(image.height, Math.ceil(bottom));
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++) {
      const o = (y * image.width + x) * 4;
      out.push([image.pixels[o], image.pixels[o + 1], image.pixels[o + 2]]);
    }
  return out;
}

// How many different colours (quantised to 4 bits a channel) cover at least `minShare` of them.
export function colourCount(pixels, minShare = 0.001) {
  const counts = new Map();
  for (const [r, g, b] of pixels) {
    const key = ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let n = 0;
  for (const c of counts.values()) if (c >= pixels.length * minShare) n++;
  return n;
}

// The share of pixels close to a colour (each channel within `tolerance`).
export function shareNear(pixels, [r, g, b], tolerance = 40) {
  let n = 0;
  for (const p of pixels)
    if (Math.abs(p[0] - r) <= tolerance && Math.abs(p[1] - g) <= tolerance && Math.abs(p[2] - b) <= tolerance) n++;
  return pixels.length ? n / pixels.length : 0;
}

// The whole pixels of a rectangle that lie in the picture: left, top, right, bottom.
function wholePixels(image, left, top, right, bottom) {
  return [Math.max(0, Math.floor(left)), Math.max(0, Math.floor(top)),
    Math.min(image.width, Math.ceil(right)), Math.min(image.height, Math.ceil(bottom))];
}

// The picture's brightness at a pixel, 0 to 255.
function lightOf(image) {
  return (x, y) => {
    const o = (y * image.width + x) * 4;
    return 0.299 * image.pixels[o] + 0.587 * image.pixels[o + 1] + 0.114 * image.pixels[o + 2];
  };
}

// How wide the picture's edges are, in pixels: along each row of the rectangle, the run of
// pixels part way between its dark and its light (a fifth to four fifths of the way) around
// each place where the row crosses the half-way mark, on average. Sharp text has edges of
// about a pixel at any size; a picture stretched n times over has edges n times as wide.
export function edgeWidth(image, left, top, right, bottom) {
  const [x0, y0, x1, y1] = wholePixels(image, left, top, right, bottom);
  const light = lightOf(image);
  const all = [];
  for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) all.push(light(x, y));
  const sorted = Float64Array.from(all).sort();
  const dark = sorted[Math.floor(sorted.length * 0.02)], bright = sorted[Math.floor(sorted.length * 0.98)];
  if (!(bright - dark > 32)) return NaN;
  let widths = 0, crossings = 0;
  for (let y = y0; y < y1; y++) {
    const v = [];
    for (let x = x0; x < x1; x++) v.push((light(x, y) - dark) / (bright - dark));
    const between = (i) => i >= 0 && i < v.length && v[i] > 0.2 && v[i] < 0.8;
    for (let i = 1; i < v.length; i++) {
      if ((v[i - 1] >= 0.5) === (v[i] >= 0.5)) continue;
      let run = 0;
      for (let j = i - 1; between(j); j--) run++;
      for (let j = i; between(j); j++) run++;
      widths += run;
      crossings++;
    }
  }
  return crossings ? widths / crossings : NaN;
}

// How wide the picture's edges are, in pixels, from its steps: along each row, a stretch of
// steps of more than 4 levels is one edge, and an edge whose change T is made in steps d has
// T^2 / sum(d^2) pixels of width: 1 for a change in one step, n for one spread evenly over n.
// Weighted by their squares over every edge of the rectangle, edges falling anywhere between
// pixels average out, so pictures of the same art at different sizes compare: art stretched s
// times over has edges about s times as wide as the same art drawn at its size.
export function edgeSpread(image, left, top, right, bottom) {
  const [x0, y0, x1, y1] = wholePixels(image, left, top, right, bottom);
  const light = lightOf(image);
  let weighted = 0, squares = 0;
  for (let y = y0; y < y1; y++) {
    let change = 0, sum = 0;
    for (let x = x0 + 1; x <= x1; x++) {
      const d = x < x1 ? light(x, y) - light(x - 1, y) : 0;
      if (Math.abs(d) >= 4) {
        change += Math.abs(d);
        sum += d * d;
        continue;
      }
      if (change > 40) {
        weighted += change * change;
        squares += sum;
      }
      change = sum = 0;
    }
  }
  return squares ? weighted / squares : NaN;
}
