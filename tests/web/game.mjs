// Playing the game in a tab as a player does, for the page tests and the
// benchmark: find buttons and cells through the page's query, tap and drag
// with a finger (or the mouse), and wait for scenes and objects.
export class Player {
  constructor(tab) {
    this.tab = tab;
  }

  query(text) {
    return this.tab.page.evaluate((question) => globalThis.snakegrid.query(question), text);
  }

  async waitFor(check, what, timeout = 15000) {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await check();
      if (value) return value;
      if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${what}; last lines:\n${this.tab.lines.slice(-10).join('\n')}`);
      await this.tab.pause(50);
    }
  }

  async scene() {
    return this.query('scene');
  }

  waitForScene(index, timeout) {
    return this.waitFor(async () => (await this.scene())?.index === index, `scene ${index}`, timeout);
  }

  async button(name) {
    return this.waitFor(() => this.query(`button ${name}`), `the ${name} to be pressable`);
  }

  async tap(name) {
    const at = await this.button(name);
    await this.tab.touchTap([at.x, at.y]);
  }

  async click(name) {
    const at = await this.button(name);
    await this.tab.mouseClick([at.x, at.y]);
  }

  async shown(name) {
    return (await this.query(`object ${name}`))?.active === true;
  }

  waitShown(name, timeout) {
    return this.waitFor(() => this.shown(name), `${name} to show`, timeout);
  }

  async cell(x, y) {
    const at = await this.query(`cell ${x} ${y}`);
    if (!at) throw new Error(`no camera shows cell ${x},${y}`);
    return [at.x, at.y];
  }

  // A finger drag through board cells, [[x, y], ...].
  async dragCells(cells) {
    const points = [];
    for (const [x, y] of cells) points.push(await this.cell(x, y));
    await this.tab.touchDrag(points);
  }

  async snakeHead(variant = 1) {
    const at = await this.query(`object Snake${variant}`);
    return at ? [Math.round(at.x), Math.round(at.y)] : null;
  }

  // From the home screen into level 1 (Play), waiting for the board.
  async playFirstLevel() {
    await this.waitForScene(0);
    await this.tap('PlayButton');
    await this.waitForScene(1);
    await this.button('HintButton');
  }

  // Level 1's one snake: head at 1,2, out through the exit at 3,2.
  async winFirstLevel() {
    await this.dragCells([[1, 2], [2, 2], [3, 2], [4, 2]]);
    await this.waitShown('NextButton', 15000);
  }

  async storage() {
    return this.tab.page.evaluate(() => {
      const values = {};
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        values[key] = localStorage.getItem(key);
      }
      return values;
    });
  }
}
