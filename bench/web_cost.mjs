#!/usr/bin/env node
// What the web page costs a player, measured in Debian's headless chromium on
// loopback (puppeteer-core from tests/web: run `npm ci` there first):
//   - the whole site's transfer size, each file gzip-compressed as a web
//     server sends it (PNG as it is), and the wasm's alone;
//   - first content on screen (the page's mark after its first drawn frame,
//     from navigation), on a first visit and on a second one answered by the
//     service worker;
//   - script time per frame (the game's frame call) while a finger drags a
//     snake round level 4;
//   - animation frames per second at rest over SECONDS_AT_REST (default 10) on
//     the home screen, on level 4 (no tutorial hand) and on level 1's victory
//     window;
//   - the wasm heap after ?autoplay=1-20&by=hints (levels 1-20 played as a
//     player would, every step from the Hint button).
//   node bench/web_cost.mjs [site folder, default build-web/site]
// Prints each figure beside its goal; ROUNDS (default 3) repeats the timed
// figures and gives min / median / max. Exits 1 when a goal is missed.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { Session } from '../tests/web/harness.mjs';
import { Player } from '../tests/web/game.mjs';

const site = resolve(process.argv[2] ?? 'build-web/site');
const restSeconds = Number(process.env.SECONDS_AT_REST ?? 10);
const rounds = Number(process.env.ROUNDS ?? 3);
const results = [];

function report(name, values, goal, unit, within) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const shown = sorted.length > 1 ? `${sorted[0].toFixed(2)} / ${median.toFixed(2)} / ${sorted[sorted.length - 1].toFixed(2)}` : median.toFixed(2);
  const met = within(median);
  results.push(met);
  console.log(`${name.padEnd(46)} ${`${shown} ${unit}`.padEnd(30)} goal ${goal} ${met ? 'met' : 'MISSED'}`);
}

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

function transferSizes() {
  let total = 0;
  let wasm = 0;
  for (const path of files(site)) {
    const bytes = readFileSync(path);
    const sent = path.endsWith('.png') ? bytes.length : gzipSync(bytes).length;
    total += sent;
    if (path.endsWith('.wasm')) wasm = sent;
  }
  report('transfer size of the site, compressed', [total / 1e6], '<= 1.5', 'MB', (v) => v <= 1.5);
  report('transfer size of the wasm, compressed', [wasm / 1e6], '<= 1', 'MB', (v) => v <= 1);
}

async function firstContent(tab) {
  return tab.page.evaluate(async () => {
    for (let i = 0; i < 200 && !performance.getEntriesByName('snakegrid-first-frame').length; ++i) {
      await new Promise((done) => setTimeout(done, 10));
    }
    return performance.getEntriesByName('snakegrid-first-frame')[0]?.startTime ?? Infinity;
  });
}

async function visits() {
  const first = [];
  const second = [];
  for (let round = 0; round < rounds; ++round) {
    const session = await Session.open(site);
    try {
      const tab = await session.page('/');
      first.push(await firstContent(tab));
      await tab.page.evaluate(() => navigator.serviceWorker.ready);
      await tab.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await tab.reload();
      second.push(await firstContent(tab));
    } finally {
      await session.close();
    }
  }
  report('first content, first visit', first, '<= 400', 'ms', (v) => v <= 400);
  report('first content, second visit (service worker)', second, '<= 200', 'ms', (v) => v <= 200);
}

// Level 4 through Play, with the progress set as a player who reached it.
async function openLevel(tab, player, level) {
  await tab.page.evaluate((number) => {
    localStorage.setItem('snakegrid/prefs/int/Level', String(number));
    localStorage.setItem('snakegrid/prefs/int/lastplayedlevel', String(number));
    localStorage.setItem('snakegrid/prefs/int/ismaxreached', '0');
    for (const card of ['1', '2', '3', '4', '5']) localStorage.setItem(`snakegrid/seen_cards/${card}`, '1');
  }, level);
  await tab.reload();
  await player.waitForScene(0);
  await player.tap('PlayButton');
  await player.waitForScene(level);
  await player.button('HintButton');
}

async function framesAtRest(tab) {
  const count = () => tab.page.evaluate(() => globalThis.snakegrid.animationFrames);
  await tab.pause(1500);
  const before = await count();
  await tab.pause(restSeconds * 1000);
  return ((await count()) - before) / restSeconds;
}

async function play() {
  const drag = [];
  const rest = { home: [], level: [], victory: [] };
  for (let round = 0; round < rounds; ++round) {
    const session = await Session.open(site);
    try {
      const tab = await session.page('/');
      const player = new Player(tab);
      await player.waitForScene(0);
      rest.home.push(await framesAtRest(tab));
      await openLevel(tab, player, 4);
      rest.level.push(await framesAtRest(tab));
      const cells = [[3, 2], [3, 3], [2, 3], [1, 3], [1, 2], [0, 2], [0, 3], [1, 3], [2, 3], [3, 3]];
      const points = [];
      for (const [x, y] of cells) points.push(await player.cell(x, y));
      const [time0, frames0] = await tab.page.evaluate(() => [globalThis.snakegrid.scriptMilliseconds, globalThis.snakegrid.frames]);
      await tab.touchDrag(points, { stepsPerLeg: 12, frameGap: 16 });
      const [time1, frames1] = await tab.page.evaluate(() => [globalThis.snakegrid.scriptMilliseconds, globalThis.snakegrid.frames]);
      drag.push((time1 - time0) / Math.max(frames1 - frames0, 1));
      await openLevel(tab, player, 1);
      await player.winFirstLevel();
      rest.victory.push(await framesAtRest(tab));
    } finally {
      await session.close();
    }
  }
  report('script time per frame, dragging on level 4', drag, '<= 3', 'ms', (v) => v <= 3);
  report('animation frames at rest, home', rest.home, '0', '/s', (v) => v === 0);
  report('animation frames at rest, level 4', rest.level, '0', '/s', (v) => v === 0);
  report('animation frames at rest, victory', rest.victory, '0', '/s', (v) => v === 0);
}

async function heap() {
  const session = await Session.open(site);
  try {
    const tab = await session.page('/?autoplay=1-20&by=hints');
    await tab.waitForLine(/autoplay (finished|stopped)/, { timeout: 120000 });
    const bytes = await tab.page.evaluate(() => globalThis.snakegrid.heapBytes());
    report('wasm heap after levels 1-20 (by hints)', [bytes / 2 ** 20], '<= 32', 'MiB', (v) => v <= 32);
  } finally {
    await session.close();
  }
}

transferSizes();
await visits();
await play();
await heap();
process.exit(results.every(Boolean) ? 0 : 1);
