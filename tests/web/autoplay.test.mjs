// ?autoplay=FIRST-LAST plays levels inside the page and reports each one in
// the console in the desktop's words. CI plays the whole pack
// (CI=true, or SNAKEGRID_WEB_AUTOPLAY=1-275); a developer's run a sample.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { resolve } from 'node:path';

import { Session } from './harness.mjs';

const site = resolve(process.env.SNAKEGRID_SITE ?? 'build-web/site');
const range = process.env.SNAKEGRID_WEB_AUTOPLAY ?? (process.env.CI === 'true' ? '1-275' : '1-30');
const [first, last] = range.split('-').map(Number);

let session;
before(async () => {
  session = await Session.open(site, { protocolTimeout: 1200000 });
});
after(async () => session?.close());

test(`?autoplay=${range} wins every level`, { timeout: 1200000 }, async () => {
  const tab = await session.page(`/?autoplay=${range}`);
  const finished = await tab.waitForLine(/autoplay (finished|stopped)|FAILED/, { timeout: 1150000 });
  const won = tab.lines
    .map((line) => /autoplay (\d+) won frames=(\d+) steps=(\d+)$/.exec(line))
    .filter(Boolean)
    .map((match) => Number(match[1]));
  const failures = tab.lines.filter((line) => /FAILED|^\d+ error /.test(line));
  assert.deepEqual(failures, []);
  assert.match(finished, /autoplay finished/);
  assert.deepEqual(won, Array.from({ length: last - first + 1 }, (_, i) => first + i));
  // The player's own progress is not touched by an autoplay run.
  assert.equal(await tab.page.evaluate(() => localStorage.length), 0);
});
