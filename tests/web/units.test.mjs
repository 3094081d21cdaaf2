// The page's plain-script parts without a browser: the loopback server keeps
// to its folder, the level pack reader refuses a damaged pack, and the WASI
// folder serves the pack read-only.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { fileFor } from '../../tools/web-serve.mjs';
import { unpackFiles, WasiShim } from '../../web/wasi.js';

describe('the loopback server', () => {
  const cases = [
    ['/', '/site/index.html'],
    ['/index.html?autoplay=1-5', '/site/index.html'],
    ['/fonts/DejaVuSans.ttf', '/site/fonts/DejaVuSans.ttf'],
    ['/../etc/passwd', null],
    ['/%2e%2e/etc/passwd', null],
    ['/fonts/%2e%2e/%2e%2e/secret', null],
    ['/a%00b', null],
    ['/%zz', null],
  ];
  for (const [path, file] of cases) {
    test(`${path} is ${file ?? 'refused'}`, () => assert.equal(fileFor('/site', path), file));
  }
});

const pack = (text) => new TextEncoder().encode(text);

describe('the level pack', () => {
  test('files in order, each its size in bytes', () => {
    const files = unpackFiles(pack('001.level\n3\nab\n002.level\n0\n'));
    assert.deepEqual([...files.keys()], ['001.level', '002.level']);
    assert.equal(new TextDecoder().decode(files.get('001.level')), 'ab\n');
    assert.equal(files.get('002.level').length, 0);
  });
  for (const [what, text] of [
    ['cut short', '001.level\n30\nab'],
    ['a size that is not a number', '001.level\nthree\nabc'],
    ['no size line', '001.level'],
  ]) {
    test(`${what} is refused`, () => assert.throws(() => unpackFiles(pack(text)), /level pack/));
  }
});

describe('the WASI folder', () => {
  // A shim on a memory of its own, with the pack as /levels.
  const setUp = () => {
    const memory = new WebAssembly.Memory({ initial: 1 });
    const shim = new WasiShim(() => {}, { '/levels': unpackFiles(pack('001.level\n5\nhello')) });
    shim.bind(memory);
    const calls = shim.imports();
    const bytes = new Uint8Array(memory.buffer);
    const view = new DataView(memory.buffer);
    const put = (at, text) => bytes.set(new TextEncoder().encode(text), at);
    return { calls, view, bytes, put };
  };

  test('a file of the folder opens, reads and seeks', () => {
    const { calls, view, bytes, put } = setUp();
    put(100, '001.level');
    assert.equal(calls.path_open(3, 0, 100, 9, 0, 0n, 0n, 0, 200), 0);
    const fd = view.getUint32(200, true);
    view.setUint32(300, 400, true); // one buffer of 3 bytes at 400
    view.setUint32(304, 3, true);
    assert.equal(calls.fd_read(fd, 300, 1, 500), 0);
    assert.equal(view.getUint32(500, true), 3);
    assert.equal(new TextDecoder().decode(bytes.subarray(400, 403)), 'hel');
    assert.equal(calls.fd_seek(fd, -1n, 2, 600), 0);
    assert.equal(view.getBigUint64(600, true), 4n);
    assert.equal(calls.fd_close(fd), 0);
    assert.equal(calls.fd_read(fd, 300, 1, 500), 8, 'a closed file is EBADF');
  });

  test('nothing can be made, truncated or found outside it', () => {
    const { calls, put } = setUp();
    put(100, '001.level');
    assert.equal(calls.path_open(3, 0, 100, 9, 1, 0n, 0n, 0, 200), 69, 'O_CREAT is EROFS');
    assert.equal(calls.path_open(3, 0, 100, 9, 8, 0n, 0n, 0, 200), 69, 'O_TRUNC is EROFS');
    put(100, '999.level');
    assert.equal(calls.path_open(3, 0, 100, 9, 0, 0n, 0n, 0, 200), 44, 'absent is ENOENT');
    assert.equal(calls.path_open(4, 0, 100, 9, 0, 0n, 0n, 0, 200), 8, 'no folder 4');
    assert.equal(calls.path_unlink_file(3, 100, 9), 69);
  });
});

describe('the page fetcher', () => {
  test('an address on another origin fails without a request', async () => {
    const { Fetcher, Outcome } = await import('../../web/fetcher.js');
    globalThis.location = { origin: 'http://127.0.0.1:8080' };
    const asked = [];
    globalThis.fetch = async (url) => {
      asked.push(String(url));
      throw new Error('no network here');
    };
    let woken = 0;
    const fetcher = new Fetcher(() => ++woken);
    for (const [id, address] of [[1n, 'http://elsewhere.example/feed.xml'], [2n, 'https://127.0.0.1:8080/x'], [3n, 'not an address']]) {
      fetcher.start(id, address, 0, 5);
    }
    fetcher.start(4n, 'http://127.0.0.1:8080/promo/feed.xml', 0, 5);
    await new Promise((done) => setTimeout(done, 20));
    assert.deepEqual(asked, ['http://127.0.0.1:8080/promo/feed.xml']);
    assert.deepEqual(fetcher.ended.map((result) => [result.id, result.outcome]),
      [[1n, Outcome.Failed], [2n, Outcome.Failed], [3n, Outcome.Failed], [4n, Outcome.Failed]]);
    assert.equal(woken, 4);
  });
});
