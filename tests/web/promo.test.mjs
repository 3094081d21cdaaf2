// The promotion feed in the page: ?promo=PATH names the channels' base on the
// page's own origin, &promo-load loads the feed on the home screen; the feed
// and its pictures come by fetch, the promotion page shows its picture, and
// an address on another host is never asked for.
import assert from 'node:assert/strict';
import { copyFileSync, cpSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { deflateSync } from 'node:zlib';

import { Session } from './harness.mjs';
import { Player } from './game.mjs';

const site = resolve(process.env.SNAKEGRID_SITE ?? 'build-web/site');

// A PNG of one colour.
function png(width, height, [r, g, b]) {
  const crc = (bytes) => {
    let c = ~0;
    for (const byte of bytes) {
      c ^= byte;
      for (let k = 0; k < 8; ++k) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
    }
    return ~c >>> 0;
  };
  const chunk = (kind, data) => {
    const body = Buffer.concat([Buffer.from(kind), data]);
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array(width).fill([r, g, b]).flat())]);
  const pixels = deflateSync(Buffer.concat(Array(height).fill(row)));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', pixels), chunk('IEND', Buffer.alloc(0))]);
}

let folder;
let session;
before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'snakegrid-promo-site-'));
  cpSync(site, folder, { recursive: true });
  session = await Session.open(folder);
  const promo = join(folder, 'promo');
  mkdirSync(promo);
  writeFileSync(join(promo, 'first.png'), png(60, 80, [230, 20, 200]));
  writeFileSync(join(promo, 'norvale.xml'), `<GameData>
  <moregames mgImgLink1="${session.origin}/promo/first.png" mgImgLink2="http://elsewhere.example/b.png"
             mgLinkto1="https://store.example/first" mgLinkto2="https://store.example/second"/>
</GameData>`);
});
after(async () => {
  await session?.close();
  rmSync(folder, { recursive: true, force: true });
});

test('the feed and its picture come from the page origin; another host is never asked', async () => {
  const tab = await session.page('/?promo=/promo&promo-load');
  // The desktop's line for a downloaded feed, then the promotion page.
  await tab.waitForLine(/^\d+ info implement code$/, { timeout: 20000 });
  await new Player(tab).waitShown('MenuAdPage', 20000);
  await tab.pause(300);
  assert.ok(tab.requests.includes(`${session.origin}/promo/norvale.xml`));
  assert.ok(tab.requests.includes(`${session.origin}/promo/first.png`));
  assert.deepEqual(tab.requests.filter((url) => !url.startsWith(session.origin)), []);
  // The page shows the first picture (magenta), decoded from the fetched PNG.
  const magenta = await share(tab, [230, 20, 200]);
  assert.ok(magenta > 0.05, `the picture covers ${magenta.toFixed(3)} of the screen`);
  await tab.page.close();
});

test('"Get it" opens the store address in a new tab, the engine having allowed its scheme', async () => {
  const tab = await session.page('/?promo=/promo&promo-load', {
    prepare: (page) =>
      page.evaluateOnNewDocument(() => {
        globalThis.opened = [];
        window.open = (address, target, features) => {
          globalThis.opened.push([address, target, features]);
          return null;
        };
      }),
  });
  const player = new Player(tab);
  await player.waitShown('MenuAdPage', 20000);
  await player.tap('OpenAdButton');
  await player.waitFor(async () => (await tab.page.evaluate(() => globalThis.opened.length)) > 0, 'a tab to open');
  assert.deepEqual(await tab.page.evaluate(() => globalThis.opened), [['https://store.example/first', '_blank', 'noopener']]);
  assert.ok(!tab.lines.some((line) => / open (refused|failed) /.test(line)), tab.lines.join('\n'));
  await tab.page.close();
});

// A JPEG encoded by the browser: `top` over its upper half, `bottom` (the
// same by default) under it.
async function jpeg(width, height, top, bottom = top) {
  const tab = await session.page('/');
  const bytes = await tab.page.evaluate(
    async (w, h, upper, lower) => {
      const canvas = new OffscreenCanvas(w, h);
      const context = canvas.getContext('2d');
      context.fillStyle = `rgb(${upper})`;
      context.fillRect(0, 0, w, h);
      context.fillStyle = `rgb(${lower})`;
      context.fillRect(0, Math.floor(h / 2), w, h - Math.floor(h / 2));
      const blob = await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.95 });
      return [...new Uint8Array(await blob.arrayBuffer())];
    },
    width,
    height,
    top.join(', '),
    bottom.join(', '),
  );
  await tab.page.close();
  return Buffer.from(bytes);
}

// The share of the canvas within reach of a colour.
async function share(tab, colour) {
  return (await within(tab, colour)).share;
}

// That share, and the mean height of those pixels (0 the top, 1 the bottom).
function within(tab, [r, g, b]) {
  return tab.page.evaluate(
    (red, green, blue) => {
      const canvas = document.getElementById('game');
      const copy = new OffscreenCanvas(canvas.width, canvas.height);
      const context = copy.getContext('2d');
      context.drawImage(canvas, 0, 0);
      const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
      let count = 0;
      let rows = 0;
      for (let at = 0; at < data.length; at += 4) {
        if (Math.abs(data[at] - red) < 30 && Math.abs(data[at + 1] - green) < 30 && Math.abs(data[at + 2] - blue) < 30) {
          ++count;
          rows += Math.floor(at / 4 / canvas.width) / canvas.height;
        }
      }
      return { share: count / (canvas.width * canvas.height), y: count ? rows / count : 0 };
    },
    r,
    g,
    b,
  );
}

test('a JPEG picture is decoded by the browser and shown as the desktop shows it', async () => {
  const channel = join(folder, 'promo-jpeg');
  mkdirSync(channel);
  const green = [20, 200, 60];
  const blue = [30, 60, 220];
  writeFileSync(join(channel, 'first.jpg'), await jpeg(60, 80, green, blue));
  writeFileSync(join(channel, 'norvale.xml'), `<GameData>
  <moregames mgImgLink1="${session.origin}/promo-jpeg/first.jpg" mgLinkto1="https://store.example/first"/>
</GameData>`);
  const tab = await session.page('/?promo=/promo-jpeg&promo-load');
  await new Player(tab).waitShown('MenuAdPage', 20000);
  await tab.pause(300);
  assert.ok(tab.requests.includes(`${session.origin}/promo-jpeg/first.jpg`));
  // Green over blue, each half of the picture, the right way up.
  const [top, bottom] = [await within(tab, green), await within(tab, blue)];
  const covers = `the halves cover ${top.share.toFixed(3)} and ${bottom.share.toFixed(3)} of the screen`;
  assert.ok(top.share > 0.025 && bottom.share > 0.025, covers);
  assert.ok(Math.abs(top.share - bottom.share) < 0.3 * top.share, covers);
  assert.ok(top.y < bottom.y, `green at ${top.y.toFixed(3)}, blue at ${bottom.y.toFixed(3)}`);
  await tab.page.close();
});

test('the page keeps the engine\'s side limit, and lets the pixels go once the game took them', async () => {
  const wide = await jpeg(4097, 8, [200, 30, 30]);
  const small = await jpeg(6, 4, [20, 200, 60]);
  const tab = await session.page('/');
  const answers = await tab.page.evaluate(
    async (wideBytes, smallBytes) => {
      const { PagePictures } = await import('/pictures.js');
      const pictures = new PagePictures();
      const [big, little] = [new Uint8Array(wideBytes), new Uint8Array(smallBytes)];
      await pictures.decode(big);
      await pictures.decode(little);
      await pictures.decode(new Uint8Array([0xff, 0xd8, 0xff, 0, 1, 2]));
      const out = new Uint8Array(6 * 4 * 4);
      return {
        wide: pictures.size(big),
        small: pictures.size(little),
        kept: pictures.decoded.length,
        wrongSize: pictures.take(little, new Uint8Array(8)),
        taken: pictures.take(little, out),
        pixel: [...out.slice(0, 4)],
        again: pictures.size(little),
      };
    },
    [...wide],
    [...small],
  );
  assert.equal(answers.wide, null, 'over 4096 pixels a side: no pixels kept');
  assert.deepEqual(answers.small, { width: 6, height: 4 });
  assert.equal(answers.kept, 1, 'a damaged JPEG keeps nothing');
  assert.equal(answers.wrongSize, false);
  assert.equal(answers.taken, true);
  assert.ok(Math.abs(answers.pixel[0] - 20) < 30 && Math.abs(answers.pixel[1] - 200) < 30 && answers.pixel[3] === 255, String(answers.pixel));
  assert.equal(answers.again, null, 'taken once, the pixels are gone');
  await tab.page.close();
});

test('the promotion video is left out with one logged reason, in the desktop\'s words', async () => {
  const channel = join(folder, 'promo-video');
  mkdirSync(channel);
  copyFileSync(resolve('tests/data/promo-clip.mp4'), join(channel, 'clip.mp4'));
  writeFileSync(join(channel, 'norvale.xml'), `<GameData>
  <iconpromo iconimg1="${session.origin}/promo-video/clip.mp4" iconLinkto1="https://store.example/c"/>
</GameData>`);
  const tab = await session.page('/?promo=/promo-video&promo-load');
  const player = new Player(tab);
  await tab.waitForLine(/^\d+ info implement code$/, { timeout: 20000 });
  // The home screen made again with the icons in: its video tries to play.
  await player.playFirstLevel();
  await player.tap('PauseButton');
  await player.tap('HomeButton');
  await player.waitForScene(0);
  const address = `${session.origin}/promo-video/clip.mp4`;
  const line = await tab.waitForLine(new RegExp(`warning video ${address} cannot be played: `), { timeout: 10000 });
  assert.match(line, /cannot be played: module snakegrid-video not loaded: .*modules are not loaded in the wasm build$/);
  await tab.pause(500);
  assert.equal(tab.lines.filter((text) => text.includes('cannot be played')).length, 1, tab.lines.join('\n'));
  assert.ok(!tab.lines.some((text) => /Playing Video|Done Preparing Video/.test(text)));
  await tab.page.close();
});

test('a base on another origin is refused with the address', async () => {
  const tab = await session.page('/?promo=http://elsewhere.example/promo', { ready: false });
  assert.match(await tab.message(), /\?promo=http:\/\/elsewhere\.example\/promo: the page loads nothing from another origin/);
  await tab.page.close();
});
