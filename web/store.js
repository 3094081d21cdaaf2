// The game's saved values in the browser's localStorage, one entry per value
// under "snakegrid/" + its key: preferences and level records keep the keys
// and the number texts the desktop's store writes. Each set is written at
// once. A storage the browser refuses (private mode, storage off) or that is
// full answers false, and the game keeps its values in memory, as the desktop
// does with a read-only disk.
const prefix = 'snakegrid/';

export class BrowserStore {
  constructor() {
    this.storage = null;
    this.problem = '';
    try {
      this.storage = globalThis.localStorage;
      // Touching it is what a refusing browser throws on.
      this.storage.getItem(prefix);
    } catch (error) {
      this.storage = null;
      this.problem = `the browser refuses its storage (${error.name})`;
    }
  }

  get available() {
    return this.storage !== null;
  }

  // The text stored under `key`, or null.
  get(key) {
    if (!this.storage) return null;
    try {
      return this.storage.getItem(prefix + key);
    } catch (error) {
      this.problem = `reading ${key}: ${error.name}`;
      return null;
    }
  }

  // True when the browser took the value.
  set(key, value) {
    if (!this.storage) return false;
    try {
      this.storage.setItem(prefix + key, value);
      return true;
    } catch (error) {
      this.problem =
        error.name === 'QuotaExceededError' ? 'the browser storage is full' : `writing ${key}: ${error.name}`;
      return false;
    }
  }

  remove(key) {
    if (!this.storage) return false;
    try {
      this.storage.removeItem(prefix + key);
      return true;
    } catch (error) {
      this.problem = `removing ${key}: ${error.name}`;
      return false;
    }
  }

  // Every key of the game's, without the prefix, in byte order.
  keys() {
    if (!this.storage) return [];
    const found = [];
    try {
      for (let i = 0; i < this.storage.length; ++i) {
        const key = this.storage.key(i);
        if (key && key.startsWith(prefix)) found.push(key.slice(prefix.length));
      }
    } catch (error) {
      this.problem = `listing: ${error.name}`;
    }
    return found.sort();
  }
}
