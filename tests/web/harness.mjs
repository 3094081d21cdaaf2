// What the page tests and the benchmark share: the site served on loopback,
// Debian's chromium through puppeteer-core (never a downloaded browser) with
// a fresh profile, the page's console collected, and real input through the
// DevTools protocol: touches, the mouse and keys.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { serve } from '../../tools/web-serve.mjs';

export const chromiumPath = process.env.SNAKEGRID_CHROMIUM ?? '/usr/bin/chromium';

// A 9:16 phone-like viewport at twice the pixels (a high-DPI screen).
export const phone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export class Session {
  static async open(site, options = {}) {
    const session = new Session();
    session.server = await serve(site);
    session.origin = `http://127.0.0.1:${session.server.address().port}`;
    session.profile = await mkdtemp(join(tmpdir(), 'snakegrid-chromium-'));
    const args = [
      '--headless=new',
      '--enable-unsafe-swiftshader',
      '--use-angle=swiftshader',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--disable-quic',
      '--disable-features=Translate,MediaRouter,OptimizationHints',
      '--autoplay-policy=no-user-gesture-required',
      `--user-data-dir=${session.profile}`,
    ];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    if (options.noWebGL) args.push('--disable-gpu', '--disable-webgl', '--disable-webgl2');
    session.browser = await puppeteer.launch({
      executablePath: chromiumPath,
      headless: true,
      args,
      userDataDir: session.profile,
      protocolTimeout: options.protocolTimeout ?? 180000,
    });
    return session;
  }

  // A new tab on the site with the page's console kept as lines.
  // A tab of its own (its own storage, cache and service worker, as a new
  // player's browser), on `path`. `prepare(page)` runs before the page loads
  // (scripts for new documents, request interception); `ready: false` leaves
  // waiting for the game to the caller.
  async page(path = '/', { viewport = phone, prepare, ready = true } = {}) {
    const context = await this.browser.createBrowserContext();
    const page = await context.newPage();
    page.on('close', () => context.close().catch(() => {}));
    await page.setViewport(viewport);
    const tab = new Tab(page, this);
    if (prepare) await prepare(page);
    await tab.go(path, { ready });
    return tab;
  }

  async close() {
    await this.browser?.close();
    await new Promise((done) => this.server?.close(done) ?? done());
    await rm(this.profile, { recursive: true, force: true });
  }
}

export class Tab {
  constructor(page, session) {
    this.page = page;
    this.session = session;
    this.lines = [];
    this.watchers = [];
    this.requests = [];
    page.on('console', (message) => this.heard(message.text()));
    page.on('pageerror', (error) => this.heard(`pageerror ${error.message}`));
    page.on('request', (request) => this.requests.push(request.url()));
  }

  heard(line) {
    this.lines.push(line);
    if (process.env.SNAKEGRID_WEB_VERBOSE) console.log(`  page: ${line}`);
    this.watchers = this.watchers.filter((watch) => !watch(line));
  }

  async cdp() {
    this.client ??= await this.page.createCDPSession();
    return this.client;
  }

  async go(path, { ready = true } = {}) {
    this.lines.length = 0;
    await this.page.goto(this.session.origin + path, { waitUntil: 'load' });
    if (ready) await this.ready();
  }

  // The message the page shows (a fault, or the WebGL2 note), once it shows one.
  async message(timeout = 10000) {
    await this.page.waitForFunction(() => !document.getElementById('message').hidden, { timeout });
    return this.page.evaluate(() => document.getElementById('message').textContent);
  }

  async reload() {
    this.lines.length = 0;
    await this.page.reload({ waitUntil: 'load' });
    await this.ready();
  }

  // Waits until the game runs (or the page shows a fault, which fails).
  async ready(timeout = 20000) {
    await this.page.waitForFunction(() => globalThis.snakegrid?.ready || globalThis.snakegrid?.failed, { timeout });
    const failed = await this.page.evaluate(() => globalThis.snakegrid.failed);
    if (failed) throw new Error(`the page failed: ${failed}`);
  }

  // The first console line matching `pattern` from now on (or one already
  // heard since the last load, with `past`).
  waitForLine(pattern, { timeout = 10000, past = true } = {}) {
    if (past) {
      const found = this.lines.find((line) => pattern.test(line));
      if (found) return Promise.resolve(found);
    }
    return new Promise((done, failed) => {
      const timer = setTimeout(() => {
        this.watchers = this.watchers.filter((watch) => watch !== watcher);
        failed(new Error(`no console line like ${pattern} in ${timeout} ms; last lines:\n${this.lines.slice(-15).join('\n')}`));
      }, timeout);
      const watcher = (line) => {
        if (!pattern.test(line)) return false;
        clearTimeout(timer);
        done(line);
        return true;
      };
      this.watchers.push(watcher);
    });
  }

  // The game's state as the page reports it (sg_state: JSON from the wasm).
  async state() {
    return this.page.evaluate(() => JSON.parse(globalThis.snakegrid.state()));
  }

  // A point in the game's screen pixels (y down) to CSS pixels of the page.
  async cssPoint([x, y]) {
    return this.page.evaluate(
      (px, py) => {
        const canvas = document.getElementById('game');
        const box = canvas.getBoundingClientRect();
        return [box.left + (px * box.width) / canvas.width, box.top + (py * box.height) / canvas.height];
      },
      x,
      y,
    );
  }

  // A finger's press, moves along `points` (game pixels), and lift.
  async touchDrag(points, { stepsPerLeg = 6, frameGap = 20 } = {}) {
    const client = await this.cdp();
    const css = [];
    for (const point of points) css.push(await this.cssPoint(point));
    const touch = (type, [x, y]) =>
      client.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
    await touch('touchStart', css[0]);
    await this.pause(frameGap * 3);
    for (let leg = 1; leg < css.length; ++leg) {
      const [from, to] = [css[leg - 1], css[leg]];
      for (let step = 1; step <= stepsPerLeg; ++step) {
        const t = step / stepsPerLeg;
        await touch('touchMove', [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]);
        await this.pause(frameGap);
      }
    }
    await this.pause(frameGap * 3);
    await touch('touchEnd', css[css.length - 1]);
    await this.pause(frameGap * 3);
  }

  async touchTap(point) {
    await this.touchDrag([point, point], { stepsPerLeg: 1 });
  }

  async mouseClick(point) {
    const [x, y] = await this.cssPoint(point);
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.pause(60);
    await this.page.mouse.up();
    await this.pause(60);
  }

  async key(name) {
    await this.page.keyboard.press(name);
    await this.pause(60);
  }

  pause(milliseconds) {
    return new Promise((done) => setTimeout(done, milliseconds));
  }
}
