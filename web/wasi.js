// The small part of WASI preview1 the game's wasm needs in a page: stdout and
// stderr to the console (line by line), clocks, random bytes, empty args and
// environment, exit, and one read-only folder held in memory (the level
// pack, fetched as one file). Nothing else is a file: other paths are absent
// and nothing can be written.
const ESUCCESS = 0;
const EBADF = 8;
const EINVAL = 28;
const EISDIR = 31;
const ENOENT = 44;
const ENOSYS = 52;
const ENOTDIR = 54;
const EROFS = 69;

const CHARACTER_DEVICE = 2;
const DIRECTORY = 3;
const REGULAR_FILE = 4;
const FIRST_FOLDER_FD = 3;

// The pack file: for each file a line with its name, a line with its size
// in bytes, then its bytes.
export function unpackFiles(bytes) {
  const files = new Map();
  const decoder = new TextDecoder();
  const line = (from) => {
    const end = bytes.indexOf(10, from);
    if (end < 0) throw new Error('the level pack is cut short');
    return [decoder.decode(bytes.subarray(from, end)), end + 1];
  };
  for (let at = 0; at < bytes.length; ) {
    const [name, afterName] = line(at);
    const [sizeText, afterSize] = line(afterName);
    const size = Number(sizeText);
    if (!name || !/^\d+$/.test(sizeText) || afterSize + size > bytes.length) {
      throw new Error(`the level pack is damaged at byte ${at}`);
    }
    files.set(name, bytes.slice(afterSize, afterSize + size));
    at = afterSize + size;
  }
  return files;
}

export class ProcessExit extends Error {
  constructor(code) {
    super(`the game exited with status ${code}`);
    this.code = code;
  }
}

export class WasiShim {
  // `write(fd, text)` receives each complete line of stdout (1) and stderr (2).
  // `folders`: {'/levels': Map(name -> bytes)}, the read-only folders.
  constructor(write, folders = {}) {
    this.folders = Object.entries(folders);
    // Open files: fd -> {bytes, at}.
    this.open = new Map();
    this.nextFd = FIRST_FOLDER_FD + this.folders.length;
    this.memory = null;
    this.write = write;
    this.pending = ['', '', ''];
    this.decoder = new TextDecoder();
  }

  bind(memory) {
    this.memory = memory;
  }

  view() {
    return new DataView(this.memory.buffer);
  }

  bytes(pointer, length) {
    return new Uint8Array(this.memory.buffer, pointer, length);
  }

  // Sends what is left of a line without its newline (at exit, or for a
  // message that ends without one).
  flush() {
    for (const fd of [1, 2]) {
      if (this.pending[fd]) this.write(fd, this.pending[fd]);
      this.pending[fd] = '';
    }
  }

  fdWrite(fd, iovs, count, writtenOut) {
    if (fd !== 1 && fd !== 2) return EBADF;
    const view = this.view();
    let written = 0;
    let text = '';
    for (let i = 0; i < count; ++i) {
      const base = view.getUint32(iovs + 8 * i, true);
      const length = view.getUint32(iovs + 8 * i + 4, true);
      text += this.decoder.decode(this.bytes(base, length), { stream: true });
      written += length;
    }
    const lines = (this.pending[fd] + text).split('\n');
    this.pending[fd] = lines.pop();
    for (const line of lines) this.write(fd, line);
    view.setUint32(writtenOut, written, true);
    return ESUCCESS;
  }

  // Counts and total bytes of `strings` as the *_sizes_get calls answer them.
  static sizes(view, strings, countOut, sizeOut) {
    const encoder = new TextEncoder();
    view.setUint32(countOut, strings.length, true);
    view.setUint32(sizeOut, strings.reduce((sum, s) => sum + encoder.encode(s).length + 1, 0), true);
    return ESUCCESS;
  }

  text(pointer, length) {
    return new TextDecoder().decode(this.bytes(pointer, length));
  }

  folderAt(fd) {
    return this.folders[fd - FIRST_FOLDER_FD];
  }

  // The file or folder at `path` under folder `fd`: {bytes} for a file, {}
  // for the folder itself, or an error number.
  lookUp(fd, path) {
    const folder = this.folderAt(fd);
    if (!folder) return this.open.has(fd) ? ENOTDIR : EBADF;
    const name = path.split('/').filter((part) => part && part !== '.').join('/');
    if (name === '') return {};
    const bytes = folder[1].get(name);
    return bytes ? { bytes } : ENOENT;
  }

  stat(out, type, size) {
    const view = this.view();
    for (let at = 0; at < 64; at += 8) view.setBigUint64(out + at, 0n, true);
    view.setUint8(out + 16, type);
    view.setBigUint64(out + 24, 1n, true);
    view.setBigUint64(out + 32, BigInt(size), true);
    return ESUCCESS;
  }

  pathOpen(fd, path, oflags, fdflags, fdOut) {
    // O_CREAT, O_EXCL, O_TRUNC; and append, which only a writer asks for.
    if (oflags & (1 | 4 | 8) || fdflags & 1) return EROFS;
    const found = this.lookUp(fd, path);
    if (typeof found === 'number') return found;
    if (!found.bytes) {
      if (!(oflags & 2)) return EISDIR;
      const number = this.nextFd++;
      this.open.set(number, { folder: this.folderAt(fd), listing: true });
      this.view().setUint32(fdOut, number, true);
      return ESUCCESS;
    }
    if (oflags & 2) return ENOTDIR;
    const number = this.nextFd++;
    this.open.set(number, { bytes: found.bytes, at: 0 });
    this.view().setUint32(fdOut, number, true);
    return ESUCCESS;
  }

  fdRead(fd, iovs, count, readOut) {
    const file = this.open.get(fd);
    if (fd === 0) {
      this.view().setUint32(readOut, 0, true);
      return ESUCCESS;
    }
    if (!file || !file.bytes) return file ? EISDIR : EBADF;
    const view = this.view();
    let read = 0;
    for (let i = 0; i < count; ++i) {
      const base = view.getUint32(iovs + 8 * i, true);
      const length = view.getUint32(iovs + 8 * i + 4, true);
      const piece = file.bytes.subarray(file.at, file.at + length);
      this.bytes(base, piece.length).set(piece);
      file.at += piece.length;
      read += piece.length;
      if (piece.length < length) break;
    }
    view.setUint32(readOut, read, true);
    return ESUCCESS;
  }

  fdSeek(fd, offset, whence, out) {
    const file = this.open.get(fd);
    if (!file || !file.bytes) return EBADF;
    const base = whence === 0 ? 0 : whence === 1 ? file.at : whence === 2 ? file.bytes.length : NaN;
    const to = base + Number(offset);
    if (!(to >= 0)) return EINVAL;
    file.at = to;
    this.view().setBigUint64(out, BigInt(to), true);
    return ESUCCESS;
  }

  // Entries of an opened folder from `cookie` on, as many as fit.
  fdReaddir(fd, buffer, length, cookie, usedOut) {
    const file = this.open.get(fd);
    const folder = file?.listing ? file.folder : this.folderAt(fd);
    if (!folder) return EBADF;
    const names = [...folder[1].keys()].filter((name) => !name.includes('/')).sort();
    const encoder = new TextEncoder();
    const out = new Uint8Array(length);
    let used = 0;
    for (let i = Number(cookie); i < names.length && used < length; ++i) {
      const name = encoder.encode(names[i]);
      const entry = new Uint8Array(24 + name.length);
      const entryView = new DataView(entry.buffer);
      entryView.setBigUint64(0, BigInt(i + 1), true);
      entryView.setBigUint64(8, BigInt(i + 1), true);
      entryView.setUint32(16, name.length, true);
      entryView.setUint8(20, REGULAR_FILE);
      entry.set(name, 24);
      const fits = Math.min(entry.length, length - used);
      out.set(entry.subarray(0, fits), used);
      used += fits;
    }
    this.bytes(buffer, used).set(out.subarray(0, used));
    this.view().setUint32(usedOut, used, true);
    return ESUCCESS;
  }

  imports() {
    const nanoseconds = (milliseconds) => BigInt(Math.round(milliseconds * 1e6));
    const call = {
      fd_write: (fd, iovs, count, writtenOut) => this.fdWrite(fd, iovs, count, writtenOut),
      fd_close: (fd) => (this.open.delete(fd) ? ESUCCESS : this.folderAt(fd) ? ESUCCESS : EBADF),
      fd_read: (fd, iovs, count, readOut) => this.fdRead(fd, iovs, count, readOut),
      fd_pread: () => EBADF,
      fd_seek: (fd, offset, whence, out) => this.fdSeek(fd, offset, whence, out),
      fd_tell: (fd, out) => this.fdSeek(fd, 0n, 1, out),
      fd_pwrite: () => EBADF,
      fd_sync: () => EBADF,
      fd_readdir: (fd, buffer, length, cookie, usedOut) => this.fdReaddir(fd, buffer, length, cookie, usedOut),
      fd_filestat_get: (fd, out) => {
        const file = this.open.get(fd);
        if (file) return this.stat(out, REGULAR_FILE, file.bytes.length);
        if (this.folderAt(fd)) return this.stat(out, DIRECTORY, 0);
        if (fd <= 2) return this.stat(out, CHARACTER_DEVICE, 0);
        return EBADF;
      },
      fd_filestat_set_size: () => EROFS,
      fd_filestat_set_times: () => EROFS,
      fd_fdstat_set_flags: () => ESUCCESS,
      fd_prestat_get: (fd, out) => {
        const folder = this.folderAt(fd);
        if (!folder) return EBADF;
        const view = this.view();
        view.setUint8(out, 0); // a folder
        view.setUint32(out + 4, new TextEncoder().encode(folder[0]).length, true);
        return ESUCCESS;
      },
      fd_prestat_dir_name: (fd, pointer, length) => {
        const folder = this.folderAt(fd);
        if (!folder) return EBADF;
        this.bytes(pointer, length).set(new TextEncoder().encode(folder[0]).subarray(0, length));
        return ESUCCESS;
      },
      fd_advise: () => ESUCCESS,
      fd_allocate: () => EROFS,
      fd_datasync: () => EBADF,
      fd_renumber: () => ENOSYS,
      fd_fdstat_get: (fd, out) => {
        const type = fd <= 2 ? CHARACTER_DEVICE : this.open.has(fd) ? REGULAR_FILE : this.folderAt(fd) ? DIRECTORY : 0;
        if (!type) return EBADF;
        const view = this.view();
        view.setUint8(out, type);
        view.setUint16(out + 2, 0, true);
        // A terminal has no seek or tell: the C library then sends each line at once.
        const rights = fd <= 2 ? 0xffffffffn & ~((1n << 2n) | (1n << 5n)) : 0xffffffffn;
        view.setBigUint64(out + 8, rights, true);
        view.setBigUint64(out + 16, rights, true);
        return ESUCCESS;
      },
      path_open: (fd, dirflags, path, pathLength, oflags, rightsBase, rightsInheriting, fdflags, fdOut) =>
        this.pathOpen(fd, this.text(path, pathLength), oflags, fdflags, fdOut),
      path_filestat_get: (fd, flags, path, pathLength, out) => {
        const found = this.lookUp(fd, this.text(path, pathLength));
        if (typeof found === 'number') return found;
        return found.bytes ? this.stat(out, REGULAR_FILE, found.bytes.length) : this.stat(out, DIRECTORY, 0);
      },
      path_filestat_set_times: () => EROFS,
      path_create_directory: () => EROFS,
      path_remove_directory: () => EROFS,
      path_unlink_file: () => EROFS,
      path_rename: () => EROFS,
      path_readlink: () => EINVAL,
      path_symlink: () => EROFS,
      path_link: () => EROFS,
      args_sizes_get: (countOut, sizeOut) => WasiShim.sizes(this.view(), [], countOut, sizeOut),
      args_get: () => ESUCCESS,
      environ_sizes_get: (countOut, sizeOut) => WasiShim.sizes(this.view(), [], countOut, sizeOut),
      environ_get: () => ESUCCESS,
      clock_res_get: (id, out) => {
        this.view().setBigUint64(out, 1000n, true);
        return ESUCCESS;
      },
      clock_time_get: (id, precision, out) => {
        // 0 realtime; 1 monotonic, 2 and 3 process and thread CPU time.
        const now = id === 0 ? Date.now() : performance.now();
        if (id > 3) return EINVAL;
        this.view().setBigUint64(out, nanoseconds(now), true);
        return ESUCCESS;
      },
      random_get: (pointer, length) => {
        // getRandomValues fills at most 64 KiB at a time.
        for (let at = 0; at < length; at += 65536) {
          crypto.getRandomValues(this.bytes(pointer + at, Math.min(65536, length - at)));
        }
        return ESUCCESS;
      },
      poll_oneoff: () => ENOSYS,
      sched_yield: () => ESUCCESS,
      sock_accept: () => ENOSYS,
      sock_recv: () => ENOSYS,
      sock_send: () => ENOSYS,
      sock_shutdown: () => ENOSYS,
      proc_raise: () => ENOSYS,
      proc_exit: (code) => {
        this.flush();
        throw new ProcessExit(code);
      },
    };
    return call;
  }
}
