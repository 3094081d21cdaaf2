// Level 1 in the page and in the desktop's offscreen screenshot of the same
// frame (the same screen size, a fresh player, the first card shown) show
// the same objects in the same places: compared cell by cell of a coarse grid
// by the shares of a few colours, not byte by byte (the two draw text and
// edges with different rasterisers, and the tutorial hand moves with time).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { Session, phone } from './harness.mjs';
import { Player } from './game.mjs';

const site = resolve(process.env.SNAKEGRID_SITE ?? 'build-web/site');
const desktop = process.env.SNAKEGRID_DESKTOP ?? 'build-test/snakegrid';
const width = phone.width * phone.deviceScaleFactor;
const height = phone.height * phone.deviceScaleFactor;
const grid = { columns: 9, rows: 16 };

// In the page: the colour shares of each grid cell of an image (a canvas or
// a PNG's address), over 4 levels a channel. Each channel counts towards the
// two nearest levels by how near it is, so that two shades either side of a
// level's edge still share their colour.
function shares(source, columns, rows) {
  const picture = new Image();
  const ready =
    typeof source === 'string'
      ? new Promise((done, failed) => {
          picture.onload = done;
          picture.onerror = () => failed(new Error('the desktop screenshot does not decode'));
          picture.src = source;
        })
      : Promise.resolve();
  return ready.then(() => {
    const from = typeof source === 'string' ? picture : document.getElementById('game');
    const canvas = new OffscreenCanvas(from.width, from.height);
    const context = canvas.getContext('2d');
    context.drawImage(from, 0, 0);
    const { data } = context.getImageData(0, 0, from.width, from.height);
    const cells = [];
    for (let row = 0; row < rows; ++row) {
      for (let column = 0; column < columns; ++column) {
        const counts = new Map();
        const [x0, x1] = [Math.floor((column * from.width) / columns), Math.floor(((column + 1) * from.width) / columns)];
        const [y0, y1] = [Math.floor((row * from.height) / rows), Math.floor(((row + 1) * from.height) / rows)];
        for (let y = y0; y < y1; ++y) {
          for (let x = x0; x < x1; ++x) {
            const at = 4 * (y * from.width + x);
            const near = [0, 1, 2].map((channel) => {
              const place = Math.min(Math.max((data[at + channel] - 32) / 64, 0), 3);
              const low = Math.min(Math.floor(place), 2);
              return [low, place - low];
            });
            for (let corner = 0; corner < 8; ++corner) {
              let bin = 0;
              let weight = 1;
              for (let channel = 0; channel < 3; ++channel) {
                const [low, part] = near[channel];
                const up = (corner >> channel) & 1;
                bin = bin * 4 + low + up;
                weight *= up ? part : 1 - part;
              }
              if (weight > 0) counts.set(bin, (counts.get(bin) ?? 0) + weight);
            }
          }
        }
        const total = (x1 - x0) * (y1 - y0);
        cells.push(Object.fromEntries([...counts].map(([bin, count]) => [bin, count / total])));
      }
    }
    return { width: from.width, height: from.height, cells };
  });
}

// Half the summed difference of two cells' shares: 0 alike, 1 nothing shared.
function distance(a, b) {
  let sum = 0;
  for (const bin of new Set([...Object.keys(a), ...Object.keys(b)])) sum += Math.abs((a[bin] ?? 0) - (b[bin] ?? 0));
  return sum / 2;
}

let session;
let folder;
before(async () => {
  session = await Session.open(site);
  folder = mkdtempSync(join(tmpdir(), 'snakegrid-shot-'));
});
after(async () => {
  await session?.close();
  rmSync(folder, { recursive: true, force: true });
});

test('level 1 looks as the desktop draws it', async () => {
  const shot = join(folder, 'desktop.png');
  execFileSync(desktop, ['--headless', '--scene', '1', '--screen', `${width}x${height}`, '--frames', '90',
    '--seed', '1', '--data-dir', join(folder, 'data'), '--screenshot', shot], { stdio: 'ignore' });
  // The desktop's screen has keys: the page on a mouse screen of the same
  // size, so that the rules card lists the keys on both.
  const tab = await session.page('/', { viewport: { ...phone, isMobile: false, hasTouch: false } });
  const player = new Player(tab);
  await player.playFirstLevel();
  await player.button('RulesCloseButton').catch(() => null);
  await tab.pause(1500);
  const address = `data:image/png;base64,${readFileSync(shot).toString('base64')}`;
  const page = await tab.page.evaluate(shares, null, grid.columns, grid.rows);
  const drawn = await tab.page.evaluate(shares, address, grid.columns, grid.rows);
  assert.deepEqual([page.width, page.height], [drawn.width, drawn.height]);
  const distances = page.cells.map((cell, i) => distance(cell, drawn.cells[i]));
  const mean = distances.reduce((sum, d) => sum + d, 0) / distances.length;
  const sorted = [...distances].sort((a, b) => a - b);
  const worst = sorted[sorted.length - 1];
  if (process.env.SNAKEGRID_WEB_VERBOSE) {
    console.log(`mean ${mean.toFixed(3)}, 90% ${sorted[Math.floor(sorted.length * 0.9)].toFixed(3)}, worst ${worst.toFixed(3)}`);
    for (let row = 0; row < grid.rows; ++row) console.log(distances.slice(row * grid.columns, (row + 1) * grid.columns).map((d) => d.toFixed(2)).join(' '));
  }
  assert.ok(mean < 0.04, `cells differ by ${mean.toFixed(3)} on average`);
  // The tutorial hand moves and fades with the clock: the cells it crosses
  // may differ, no more than two of them.
  const apart = distances.filter((d) => d > 0.15).length;
  assert.ok(apart <= 2, `${apart} cells differ by more than 0.15 (worst ${worst.toFixed(3)})`);
});
