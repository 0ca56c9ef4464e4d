// Picture updates from the host, drawn into the views (see panel.js for the page's scripts).
'use strict';

// ---- Pictures -----------------------------------------------------------------------------

const PNG_OPTIONS = { colorSpaceConversion: 'none', premultiplyAlpha: 'none' };

// The pixel block's `count` pixels as RGBA bytes: from 3-byte RGB pixels as they are, or from
// three deflated planes: every pixel's green, then red minus green, then blue minus green.
async function blockPixels(bytes, deflated, count) {
  let data = bytes;
  if (deflated) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    data = new Uint8Array(await new Response(stream).arrayBuffer());
  }
  if (data.length !== 3 * count) throw new Error('the pixel block holds ' + data.length + ' bytes for ' + count + ' pixels');
  const rgba = new Uint8ClampedArray(count * 4);
  for (let i = 0, o = 0; i < count; i++, o += 4) {
    if (deflated) {
      const g = data[i];
      rgba[o] = (g + data[count + i]) & 255;  // modulo 256: the array clamps
      rgba[o + 1] = g;
      rgba[o + 2] = (g + data[2 * count + i]) & 255;
    } else {
      rgba[o] = data[3 * i];
      rgba[o + 1] = data[3 * i + 1];
      rgba[o + 2] = data[3 * i + 2];
    }
    rgba[o + 3] = 255;
  }
  return rgba;
}

// With ?latency in the address (`panel-host bench --latency`) each picture drawn is stamped on
// the console in the wall clock the host reads too: when its pixels were in the canvas, when the
// animation frame that shows them began, and the boxes it changed.
function stampPicture(id, tiles) {
  const drawn = performance.timeOrigin + performance.now();
  const boxes = tiles.map((t) => `${t.x} ${t.y} ${t.x + t.w} ${t.y + t.h}`).join(' ');
  requestAnimationFrame(() => {
    const shown = performance.timeOrigin + performance.now();
    console.log(`panel-latency ${id} ${drawn.toFixed(3)} ${shown.toFixed(3)} ${boxes}`);
  });
}

// A picture update, little-endian: window id (32 bits), width, height, tile count (16 bits
// each), then the tiles. A PNG tile: x, y, w, h (16 bits each), a 32-bit byte count and the PNG.
// With the top bit of its first 16 bits set, a small tile: x (the other 15 bits), y (16 bits),
// w - 1 and h - 1 (8 bits each); its pixels are in the pixel block after the tiles: a 32-bit
// byte count (top bit set: deflated) and the small tiles' pixels one after another. Drawn in
// arrival order, then acknowledged.
function picture(buffer) {
  const d = new DataView(buffer);
  const id = d.getUint32(0, true), width = d.getUint16(4, true), height = d.getUint16(6, true);
  const count = d.getUint16(8, true);
  const tiles = [];
  let at = 10, smallPixels = 0;
  for (let i = 0; i < count; i++) {
    const first = d.getUint16(at, true);
    if (first >= 0x8000) {
      const tile = { x: first - 0x8000, y: d.getUint16(at + 2, true), w: d.getUint8(at + 4) + 1, h: d.getUint8(at + 5) + 1, from: smallPixels };
      smallPixels += tile.w * tile.h;
      tiles.push(tile);
      at += 6;
      continue;
    }
    const tile = { x: first, y: d.getUint16(at + 2, true), w: d.getUint16(at + 4, true), h: d.getUint16(at + 6, true) };
    const length = d.getUint32(at + 8, true);
    tile.image = createImageBitmap(new Blob([new Uint8Array(buffer, at + 12, length)], { type: 'image/png' }), PNG_OPTIONS);
    tiles.push(tile);
    at += 12 + length;
  }
  let block = null;
  if (smallPixels > 0) {
    const word = d.getUint32(at, true), deflated = word >= 0x80000000, length = deflated ? word - 0x80000000 : word;
    block = blockPixels(new Uint8Array(buffer, at + 4, length), deflated, smallPixels);
  }
  page.drawing = page.drawing.then(async () => {
    const images = await Promise.all(tiles.map((t) => t.image));
    const rgba = await block;
    const v = page.views.get(id);
    if (v) {
      if (v.canvas.width !== width || v.canvas.height !== height) {
        v.canvas.width = width;
        v.canvas.height = height;
        layout();
      }
      tiles.forEach((t, i) => {
        if (t.image) return v.ctx.drawImage(images[i], t.x, t.y);
        const pixels = new ImageData(rgba.slice(t.from * 4, (t.from + t.w * t.h) * 4), t.w, t.h);
        v.ctx.putImageData(pixels, t.x, t.y);
      });
      v.canvas.dataset.pictures = String(++v.pictures);
      if (page.latency) stampPicture(id, tiles);
    }
    images.forEach((im) => im && im.close());
    send('ack');
  }).catch((err) => { status('a picture could not be drawn: ' + err); send('ack'); });
}

