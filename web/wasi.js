// The small part of WASI preview1 the game's wasm needs in a page: stdout and
// stderr to the console (line by line), clocks, random bytes, empty args and
// environment, and exit. There are no files: every file call answers EBADF.
const ESUCCESS = 0;
const EBADF = 8;
const EINVAL = 28;
const ENOSYS = 52;

export class ProcessExit extends Error {
  constructor(code) {
    super(`the game exited with status ${code}`);
    this.code = code;
  }
}

export class WasiShim {
  // `write(fd, text)` receives each complete line of stdout (1) and stderr (2).
  constructor(write) {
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

  imports() {
    const nanoseconds = (milliseconds) => BigInt(Math.round(milliseconds * 1e6));
    const call = {
      fd_write: (fd, iovs, count, writtenOut) => this.fdWrite(fd, iovs, count, writtenOut),
      fd_close: () => EBADF,
      fd_seek: () => EBADF,
      fd_read: () => EBADF,
      fd_pread: () => EBADF,
      fd_pwrite: () => EBADF,
      fd_sync: () => EBADF,
      fd_tell: () => EBADF,
      fd_readdir: () => EBADF,
      fd_filestat_get: () => EBADF,
      fd_filestat_set_size: () => EBADF,
      fd_fdstat_set_flags: () => EBADF,
      fd_prestat_get: () => EBADF,
      fd_prestat_dir_name: () => EBADF,
      fd_advise: () => EBADF,
      fd_allocate: () => EBADF,
      fd_datasync: () => EBADF,
      fd_renumber: () => EBADF,
      fd_fdstat_get: (fd, out) => {
        if (fd > 2) return EBADF;
        const view = this.view();
        view.setUint8(out, 2); // a character device
        view.setUint16(out + 2, 0, true);
        view.setBigUint64(out + 8, 0n, true);
        view.setBigUint64(out + 16, 0n, true);
        return ESUCCESS;
      },
      path_open: () => EBADF,
      path_filestat_get: () => EBADF,
      path_filestat_set_times: () => EBADF,
      path_create_directory: () => EBADF,
      path_remove_directory: () => EBADF,
      path_unlink_file: () => EBADF,
      path_rename: () => EBADF,
      path_readlink: () => EBADF,
      path_symlink: () => EBADF,
      path_link: () => EBADF,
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
