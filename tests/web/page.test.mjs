// The page in Debian's headless chromium, played through real input: touches
// through the DevTools protocol, the mouse and keys. The site comes from the
// build (SNAKEGRID_SITE, default build-web/site).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { resolve } from 'node:path';

import { Session, phone } from './harness.mjs';
import { Player } from './game.mjs';

const site = resolve(process.env.SNAKEGRID_SITE ?? 'build-web/site');

describe('the page in chromium', () => {
  let session;
  before(async () => {
    session = await Session.open(site);
  });
  after(async () => {
    await session?.close();
  });

  test('the home screen appears, drawn, with nothing from another origin', async () => {
    const tab = await session.page('/');
    const player = new Player(tab);
    await player.waitForScene(0);
    await player.button('PlayButton');
    const look = await tab.page.evaluate(() => {
      const canvas = document.getElementById('game');
      return { width: canvas.width, height: canvas.height, css: getComputedStyle(canvas).touchAction };
    });
    assert.deepEqual(look, { width: 720, height: 1280, css: 'none' });
    const foreign = tab.requests.filter((url) => !url.startsWith(session.origin));
    assert.deepEqual(foreign, []);
    await tab.page.close();
  });

  // A phone (touch, coarse pointer) gets the rules card without the key
  // lines; a desktop browser's mouse screen keeps them, as the desktop does.
  for (const [screen, viewport, keys] of [
    ['a touch screen', phone, false],
    ['a mouse screen', { width: 360, height: 640, deviceScaleFactor: 2 }, true],
  ]) {
    test(`the rules card on ${screen} ${keys ? 'lists' : 'leaves off'} the keys`, async () => {
      const tab = await session.page('/', { viewport });
      const player = new Player(tab);
      await player.playFirstLevel();
      await player.waitShown('RulesCard'); // level 1 at a first launch
      assert.equal(await tab.page.evaluate(() => matchMedia('(pointer: coarse)').matches), !keys);
      assert.ok(await player.shown('RulesLine0'));
      for (const line of ['RulesKeys0', 'RulesKeys3']) {
        assert.equal((await player.query(`object ${line}`)) !== null, keys, line);
      }
      await player.tap('RulesCloseButton');
      await player.waitFor(async () => !(await player.shown('RulesCard')), 'the card to close');
      await tab.page.close();
    });
  }

  test('level 1 is won by a touch drag', async () => {
    const tab = await session.page('/');
    const player = new Player(tab);
    await player.playFirstLevel();
    await player.winFirstLevel();
    await tab.page.close();
  });

  test('undo puts the snake back; hint shows the next step', async () => {
    const tab = await session.page('/');
    const player = new Player(tab);
    await player.playFirstLevel();
    assert.deepEqual(await player.snakeHead(), [1, 2]);
    await player.dragCells([[1, 2], [2, 2]]);
    await player.waitFor(async () => (await player.snakeHead())?.[0] === 2, 'the snake to step');
    await player.tap('UndoButton');
    await player.waitFor(async () => (await player.snakeHead())?.[0] === 1, 'undo to put the snake back');
    await player.tap('HintButton');
    await player.waitShown('HintArrow');
    await tab.page.close();
  });

  test('pause and resume, by button and by Escape', async () => {
    const tab = await session.page('/');
    const player = new Player(tab);
    await player.playFirstLevel();
    await player.tap('PauseButton');
    await player.button('ResumeButton');
    await player.tap('ResumeButton');
    await player.waitFor(async () => !(await player.query('button ResumeButton')), 'the pause menu to close');
    await tab.key('Escape');
    await player.button('ResumeButton');
    await player.click('ResumeButton');
    await player.waitFor(async () => !(await player.query('button ResumeButton')), 'the pause menu to close');
    await tab.page.close();
  });

  test('sound starts at the first touch, effects play, and the switch mutes them', async () => {
    const tab = await session.page('/');
    const player = new Player(tab);
    const sound = () => tab.page.evaluate(() => {
      const board = globalThis.snakegrid.game.sound;
      return { context: board.context?.state ?? null, clips: board.clips.size, started: board.started };
    });
    assert.deepEqual(await sound(), { context: null, clips: 6, started: 0 });
    await player.playFirstLevel();
    const playing = await sound();
    assert.equal(playing.context, 'running');
    assert.ok(playing.started > 0, 'the Play button clicked');
    await player.dragCells([[1, 2], [2, 2]]);
    await player.waitFor(async () => (await sound()).started > playing.started, 'the move sound');
    await player.tap('SoundButton');
    await player.waitShown('SoundOff');
    const muted = (await sound()).started;
    await player.tap('UndoButton');
    await player.dragCells([[1, 2], [2, 2]]);
    await player.waitFor(async () => (await player.snakeHead())?.[0] === 2, 'the snake to step');
    assert.equal((await sound()).started, muted, 'nothing sounds while muted');
    await tab.page.close();
  });

  test('at rest no animation frame is asked for; a hidden page runs none', async () => {
    const tab = await session.page('/');
    const player = new Player(tab);
    await player.waitForScene(0);
    const frames = () => tab.page.evaluate(() => globalThis.snakegrid.animationFrames);
    // A few frames after the last change and the last work due, the page
    // stops asking.
    await player.waitFor(async () => {
      const before = await frames();
      await tab.pause(1000);
      return (await frames()) === before;
    }, 'the home screen to come to rest');
    const resting = await frames();
    await tab.pause(2000);
    assert.equal(await frames(), resting, 'the home screen at rest');
    // Level 1's tutorial hand moves with the clock; hidden, the page stops.
    await player.playFirstLevel();
    await tab.page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const hidden = await frames();
    await tab.pause(1000);
    assert.equal(await frames(), hidden, 'a hidden page');
    await tab.page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await tab.pause(500);
    assert.ok((await frames()) > hidden, 'shown again, the hand moves on');
    await tab.page.close();
  });

  test('progress, mute and best moves survive a reload', async () => {
    const tab = await session.page('/');
    const player = new Player(tab);
    await player.tap('SoundButton');
    await player.waitShown('SoundOff');
    await player.playFirstLevel();
    await player.winFirstLevel();
    const stored = await player.storage();
    // The desktop's keys and numbers: the float Effects 1 (muted), the level
    // played, and level 1's record (best moves 2, three stars, its hash).
    assert.equal(stored['snakegrid/prefs/float/Effects'], '1');
    assert.equal(stored['snakegrid/prefs/int/lastplayedlevel'], '1');
    assert.match(stored['snakegrid/level_records/1'] ?? '', /^2,3,-?\d+$/);
    await tab.reload();
    await player.waitForScene(0);
    assert.ok(await player.shown('SoundOff'), 'the home screen shows the sound as off');
    const prefs = await player.query('prefs');
    assert.equal(prefs.Effects, 1);
    assert.equal(prefs.lastplayedlevel, 1);
    // Level 1 again: its record stays (a record the game could not read back
    // would be dropped when the level opens).
    await player.playFirstLevel();
    assert.deepEqual(await player.storage(), stored);
    await tab.page.close();
  });

  test('a second load with the network cut still plays', async () => {
    const tab = await session.page('/');
    await tab.page.evaluate(() => navigator.serviceWorker.ready);
    await tab.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 }).catch(() => tab.reload());
    await tab.page.setOfflineMode(true);
    try {
      await tab.reload();
      const player = new Player(tab);
      await player.playFirstLevel();
    } finally {
      await tab.page.setOfflineMode(false);
    }
    await tab.page.close();
  });
});
