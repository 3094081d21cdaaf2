#!/usr/bin/env node
// Runs snakegrid.wasm (the wasm32-wasi build's headless game) under node's
// WASI (preview1) with the command line of the native program:
//   node tools/wasi-run.mjs [--wasm FILE] [--dir FOLDER]... -- SNAKEGRID-ARGUMENTS
// The wasm sees the host's folders under their own absolute paths: the
// working folder, the level pack of the build, every --dir, and the folders of
// the paths the game's options name (--levels, --data-dir, --script, --dump,
// --screenshot). Standard input, output and error are the runner's; its exit
// status is the game's (134 when the game aborts, as on a fatal error; with
// SNAKEGRID_WASI_STACK set the runner then prints the wasm stack).
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { existsSync, mkdirSync, statSync } from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';
import { WASI } from 'node:wasi';

// node 20 can crash as it exits after running the module (V8's background
// threads at work on it): the game runs in a node of one thread, started
// here once, which also keeps WASI's experimental-feature warning off the
// output, and that node leaves with process.exit.
if (!process.execArgv.includes('--single-threaded')) {
  const child = spawnSync(process.execPath,
    ['--single-threaded', '--no-warnings', fileURLToPath(import.meta.url), ...process.argv.slice(2)],
    { stdio: 'inherit' });
  process.exit(child.status ?? 128 + 6);
}

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '..');

function usage(message) {
  process.stderr.write(`wasi-run: ${message}\n` +
    'usage: wasi-run.mjs [--wasm FILE] [--dir FOLDER]... -- SNAKEGRID-ARGUMENTS\n');
  process.exit(2);
}

function parse(argv) {
  const options = { wasm: path.join(source, 'build-wasm', 'snakegrid.wasm'), dirs: [], game: [] };
  let at = 0;
  for (; at < argv.length && argv[at] !== '--'; ++at) {
    const name = argv[at];
    const value = argv[at + 1];
    if (value === undefined) usage(`${name} needs a value`);
    if (name === '--wasm') options.wasm = path.resolve(value);
    else if (name === '--dir') options.dirs.push(path.resolve(value));
    else usage(`unknown option ${name}`);
    ++at;
  }
  options.game = argv.slice(at + 1);
  return options;
}

// The nearest folder at or above `place` that exists: a path that names
// nothing gets the native error (no such file), not WASI's "capabilities
// insufficient" for a folder outside every preopened one.
function existingFolder(place) {
  let folder = place;
  while (!(existsSync(folder) && statSync(folder).isDirectory()) && path.dirname(folder) !== folder) {
    folder = path.dirname(folder);
  }
  return folder;
}

// Folders the game reads or writes through its options: the folder itself for
// a folder option, the file's folder for a file option.
const folderOptions = new Set(['--levels', '--data-dir']);
const fileOptions = new Set(['--script', '--dump', '--screenshot']);

function folders(options) {
  const found = [process.cwd(), path.join(source, 'levels'), ...options.dirs];
  const game = options.game;
  for (let at = 0; at + 1 < game.length; ++at) {
    const value = game[at + 1];
    if (folderOptions.has(game[at])) {
      const folder = path.resolve(value);
      // The game makes a missing data folder: it must be reachable first.
      if (game[at] === '--data-dir' && !existsSync(folder)) mkdirSync(folder, { recursive: true });
      found.push(existingFolder(folder));
    } else if (fileOptions.has(game[at]) && value !== '-') {
      found.push(existingFolder(path.dirname(path.resolve(value))));
    }
  }
  return [...new Set(found.map(existingFolder))];
}

const options = parse(process.argv.slice(2));
const preopens = {};
for (const folder of folders(options)) preopens[folder] = folder;
const settings = {
  args: ['snakegrid', ...options.game],
  env: { ...process.env, PWD: process.cwd() },
  preopens,
  returnOnExit: true,
};
// node 20 asks for the WASI version; Debian's node 18 may not know the option.
let wasi;
try {
  wasi = new WASI({ version: 'preview1', ...settings });
} catch {
  wasi = new WASI(settings);
}
const imports = wasi.getImportObject
  ? wasi.getImportObject()
  : { wasi_snapshot_preview1: wasi.wasiImport };

let bytes;
try {
  bytes = await readFile(options.wasm);
} catch (error) {
  usage(`cannot read ${options.wasm}: ${error.message}`);
}
const { instance } = await WebAssembly.instantiate(bytes, imports);
let status;
try {
  status = wasi.start(instance);
} catch (error) {
  // abort() is a trap: the game has printed its message already.
  process.stderr.write(`wasi-run: the game stopped: ${process.env.SNAKEGRID_WASI_STACK ? error.stack : error.message}\n`);
  status = 134;
}
// Straight out: node 20 could also crash in its ordinary teardown after a
// long run.
process.exit(status);
