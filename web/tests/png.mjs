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

// How wide the picture's edges are, in pixels: along each row of the rectangle, the run of
// pixels part way between its dark and its light (a fifth to four fifths of the way) around
// each place where the row crosses the half-way mark, on average. Sharp text has edges of
// about a pixel at any size; a picture stretched n times over has edges n times as wide.
export function edgeWidth(image, left, top, right, bottom) {
  const x0 = Math.max(0, Math.floor(left)), x1 = Math.min(image.width, Math.ceil(right));
  const y0 = Math.max(0, Math.floor(top)), y1 = Math.min(image.height, Math.ceil(bottom));
  const light = (x, y) => {
    const o = (y * image.width + x) * 4;
    return 0.299 * image.pixels[o] + 0.587 * image.pixels[o + 1] + 0.114 * image.pixels[o + 2];
  };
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
