// The page's edges: a browser without WebGL2, storage that is refused, full
// or damaged, and a file of the site that fails to load.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { resolve } from 'node:path';

import { readFileSync } from 'node:fs';

import { unpackFiles } from '../../web/wasi.js';
import { Session } from './harness.mjs';
import { Player } from './game.mjs';

const site = resolve(process.env.SNAKEGRID_SITE ?? 'build-web/site');

describe('without WebGL2', () => {
  let session;
  before(async () => {
    session = await Session.open(site, { noWebGL: true });
  });
  after(async () => session?.close());

  test('the page says so instead of showing a blank canvas', async () => {
    const tab = await session.page('/', { ready: false });
    assert.match(await tab.message(), /needs WebGL2/);
    assert.ok(tab.lines.some((line) => /needs WebGL2/.test(line)), 'the console has it too');
  });
});

describe('storage and loading faults', () => {
  let session;
  before(async () => {
    session = await Session.open(site);
  });
  after(async () => session?.close());

  const warnings = (tab, pattern) => tab.lines.filter((line) => /warning/.test(line) && pattern.test(line));

  test('a refused storage keeps playing, with one warning, progress kept for the visit', async () => {
    const tab = await session.page('/', {
      prepare: (page) =>
        page.evaluateOnNewDocument(() => {
          Object.defineProperty(window, 'localStorage', {
            get() {
              throw new DOMException('storage is off', 'SecurityError');
            },
          });
        }),
    });
    const player = new Player(tab);
    await player.tap('SoundButton');
    await player.waitShown('SoundOff');
    await player.playFirstLevel();
    await player.winFirstLevel();
    assert.equal((await player.query('prefs')).Effects, 1);
    assert.equal(warnings(tab, /browser storage cannot be used \(.*SecurityError\)/).length, 1, tab.lines.join('\n'));
    await tab.page.close();
  });

  test('a full storage keeps playing with one warning, and writes again once it has room', async () => {
    const tab = await session.page('/', {
      prepare: (page) =>
        page.evaluateOnNewDocument(() => {
          const setItem = Storage.prototype.setItem;
          globalThis.storageFull = true;
          Storage.prototype.setItem = function (key, value) {
            if (globalThis.storageFull) throw new DOMException('full', 'QuotaExceededError');
            return setItem.call(this, key, value);
          };
        }),
    });
    const player = new Player(tab);
    await player.tap('SoundButton');
    await player.waitShown('SoundOff');
    await player.tap('SoundButton');
    await player.waitShown('SoundOn');
    await player.tap('SoundButton');
    await player.waitShown('SoundOff');
    assert.equal(warnings(tab, /browser storage refuses .*full/).length, 1, tab.lines.join('\n'));
    assert.equal(await tab.page.evaluate(() => localStorage.length), 0);
    // Room again: the next change takes what waited with it.
    await tab.page.evaluate(() => {
      globalThis.storageFull = false;
    });
    await player.playFirstLevel();
    await player.winFirstLevel();
    const stored = await player.storage();
    assert.equal(stored['snakegrid/prefs/float/Effects'], '1');
    assert.ok(stored['snakegrid/level_records/1']);
    await tab.page.close();
  });

  test('a damaged value reads as absent, with one warning, until the game sets it', async () => {
    const tab = await session.page('/');
    await tab.page.evaluate(() => {
      localStorage.clear();
      localStorage.setItem('snakegrid/prefs/float/Effects', 'loud');
      localStorage.setItem('snakegrid/level_records/1', '2,three,5');
      localStorage.setItem('snakegrid/level_records/2', '0,9,5');
    });
    await tab.reload();
    const player = new Player(tab);
    await player.waitForScene(0);
    assert.ok(await player.shown('SoundOn'), 'the sound reads as on');
    await player.tap('SoundButton');
    await player.waitShown('SoundOff');
    assert.equal((await player.storage())['snakegrid/prefs/float/Effects'], '1');
    // A record of numbers out of its columns' range is left out as the
    // desktop's table leaves it, with its one warning.
    await player.playFirstLevel();
    await player.winFirstLevel();
    assert.equal(warnings(tab, /level_records holds a record out of range \(key 2/).length, 1, tab.lines.join('\n'));
    // Two damaged values (the preference and level 1's record), one warning.
    assert.equal(warnings(tab, /damaged value under/).length, 1, tab.lines.join('\n'));
    assert.match((await player.storage())['snakegrid/level_records/1'], /^2,3,-?\d+$/);
    await tab.page.close();
  });

  // Each kind of damaged value alone: its own warning, naming it.
  for (const [key, value, inLevel] of [
    ['snakegrid/prefs/int/lastplayedlevel', '1x', false],
    ['snakegrid/prefs/float/Effects', 'loud', false],
    ['snakegrid/level_records/1', '2,three,5', true],
  ]) {
    test(`a damaged ${key.split('/').slice(1, -1).join(' ')} value is named in a warning`, async () => {
      const tab = await session.page('/');
      await tab.page.evaluate((name, text) => localStorage.setItem(name, text), key, value);
      await tab.reload();
      const player = new Player(tab);
      await player.waitForScene(0);
      if (inLevel) await player.playFirstLevel();
      const named = warnings(tab, /damaged value under/);
      assert.equal(named.length, 1, tab.lines.join('\n'));
      assert.ok(named[0].includes(`under ${key.slice('snakegrid/'.length)} (${value.length} bytes`), named[0]);
      await tab.page.close();
    });
  }

  test('a file that fails to load is shown with its address', async () => {
    const tab = await session.page('/', {
      ready: false,
      prepare: async (page) => {
        // The offline copy of an earlier test would answer instead.
        await page.setBypassServiceWorker(true);
        await page.setRequestInterception(true);
        page.on('request', (request) =>
          request.url().endsWith('/levels.pack') ? request.respond({ status: 404, body: 'gone' }) : request.continue(),
        );
      },
    });
    const shown = await tab.message();
    assert.match(shown, new RegExp(`cannot load ${session.origin}/levels.pack: 404`));
    assert.ok(tab.lines.some((line) => line.includes(`${session.origin}/levels.pack`)));
  });

  test('a throw in the game stops the page with its message', async () => {
    // Level 1 made unreadable in the pack (the build checks the real one).
    const files = unpackFiles(new Uint8Array(readFileSync(resolve(site, 'levels.pack'))));
    files.set('001.level', new TextEncoder().encode('snakegrid-level 1\nsize 0 0\n'));
    const pack = Buffer.concat(
      [...files].flatMap(([name, bytes]) => [Buffer.from(`${name}\n${bytes.length}\n`), Buffer.from(bytes)]),
    );
    const tab = await session.page('/', {
      prepare: async (page) => {
        await page.setBypassServiceWorker(true);
        await page.setRequestInterception(true);
        page.on('request', (request) =>
          request.url().endsWith('/levels.pack') ? request.respond({ status: 200, body: pack }) : request.continue(),
        );
      },
    });
    const player = new Player(tab);
    await player.tap('PlayButton');
    const shown = await tab.message(15000);
    assert.match(shown, /^the game stopped: .*001\.level/);
    await tab.page.close();
  });
});

// Values written together go all or none: a journal entry first, then the
// keys, then the journal goes; a journal left behind is applied at the next
// load, before the game reads anything.
describe('values written together', () => {
  let session;
  before(async () => {
    session = await Session.open(site);
  });
  after(async () => session?.close());

  test('a page that stops between the journal and the keys comes back with the whole batch', async () => {
    // window.name lasts the reload: '' the storage is full, 'stopping' it
    // takes the journal and nothing after it (the page died there), 'well'.
    const tab = await session.page('/', {
      prepare: (page) =>
        page.evaluateOnNewDocument(() => {
          const setItem = Storage.prototype.setItem;
          const removeItem = Storage.prototype.removeItem;
          const refused = (key) =>
            window.name === '' || (window.name === 'stopping' && key !== 'snakegrid/journal');
          Storage.prototype.setItem = function (key, value) {
            if (refused(key)) throw new DOMException('full', 'QuotaExceededError');
            return setItem.call(this, key, value);
          };
          Storage.prototype.removeItem = function (key) {
            if (refused(key)) throw new DOMException('stopped', 'InvalidStateError');
            return removeItem.call(this, key);
          };
        }),
    });
    const player = new Player(tab);
    await player.tap('SoundButton');
    await player.waitShown('SoundOff');
    await player.playFirstLevel();
    await tab.page.evaluate(() => {
      window.name = 'stopping';
    });
    await player.winFirstLevel();
    const half = await player.storage();
    assert.deepEqual(Object.keys(half), ['snakegrid/journal'], JSON.stringify(half));
    assert.match(half['snakegrid/journal'], /^prefs\/float\/Effects=1$/m);
    assert.match(half['snakegrid/journal'], /^prefs\/int\/lastplayedlevel=1$/m);
    assert.match(half['snakegrid/journal'], /^level_records\/1=2,3,-?\d+$/m);
    await tab.page.evaluate(() => {
      window.name = 'well';
    });
    await tab.reload();
    await player.waitForScene(0);
    const stored = await player.storage();
    assert.equal(stored['snakegrid/journal'], undefined);
    assert.equal(stored['snakegrid/prefs/float/Effects'], '1');
    assert.equal(stored['snakegrid/prefs/int/lastplayedlevel'], '1');
    assert.match(stored['snakegrid/level_records/1'] ?? '', /^2,3,-?\d+$/);
    assert.ok(await player.shown('SoundOff'), 'the game reads the batch: the sound is off');
    assert.equal((await player.query('prefs')).lastplayedlevel, 1);
    await tab.page.close();
  });

  test('a planted journal is applied before the game reads, removals too; a damaged one is dropped whole', async () => {
    const tab = await session.page('/');
    await tab.page.evaluate(() => {
      localStorage.clear();
      localStorage.setItem('snakegrid/prefs/int/lastplayedlevel', '4');
      localStorage.setItem('snakegrid/prefs/float/Effects', '0');
      localStorage.setItem('snakegrid/journal', 'prefs/float/Effects=1\nprefs/int/lastplayedlevel\nprefs/int/level=3\n');
    });
    await tab.reload();
    const player = new Player(tab);
    await player.waitForScene(0);
    assert.ok(await player.shown('SoundOff'), 'the journal mutes the sound');
    const prefs = await player.query('prefs');
    assert.equal(prefs.lastplayedlevel, undefined, JSON.stringify(prefs));
    assert.equal(prefs.level, 3);
    assert.deepEqual(await player.storage(), {
      'snakegrid/prefs/float/Effects': '1',
      'snakegrid/prefs/int/level': '3',
    });
    assert.ok(tab.lines.some((line) => /browser storage completes the 3 values/.test(line)), tab.lines.join('\n'));

    await tab.page.evaluate(() => {
      localStorage.setItem('snakegrid/journal', 'prefs/int/level=7\n\nprefs/float/Effects=0\n');
    });
    await tab.reload();
    await player.waitForScene(0);
    assert.ok(await player.shown('SoundOff'), 'nothing of a damaged journal is applied');
    assert.deepEqual(await player.storage(), {
      'snakegrid/prefs/float/Effects': '1',
      'snakegrid/prefs/int/level': '3',
    });
    assert.ok(tab.lines.some((line) => /warning.*damaged value under journal/.test(line)), tab.lines.join('\n'));
    await tab.page.close();
  });
});
