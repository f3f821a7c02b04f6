// The three pictures the program reads from its working directory, taken
// from the page's own folder or from files the player picks. Either way
// they are only bytes here: the program's own reader judges them.
//
// A picture may be as large as a quarter of a gigabyte, and a phone may end
// a tab that holds it twice: the page hands each picture's bytes to the
// program in the program's own memory, where its reader takes them without
// a copy. A small picture is read at once, while the program's code loads;
// a large one is left in its download, or in its file, until the program
// has made room for it, and then read straight into that room. A file
// larger than the reader takes is not read at all: the program is told its
// size, and refuses it for that, as it would refuse it on a desktop.

export const NAMES = ['background.bmp', 'ball.bmp', 'paddle.bmp'];

// The most the program's reader takes of a picture: its largest BMP (64 Mi
// pixels of 4 bytes, and 1 MiB of headers).
export const MOST_READ = 64 * 1024 * 1024 * 4 + (1 << 20);

// Pictures up to this size are read before the program has room for them.
const READ_AT_ONCE = 16 * 1024 * 1024;

// A picture on its way: its size (null until known), and its bytes, or the
// stream they are still in (opened when wanted), or neither for a file too
// large to read.
class Picture {
  constructor({ size = null, bytes = null, open = null }) {
    this.size = size;
    this.bytes = bytes;
    this.open = open;
  }
}

// Copies a stream's bytes into `into` (a function given the offset and the
// part), up to `room` bytes; gives how many there were, room + 1 when the
// stream held more. A byte stream is read into one buffer used again and
// again: the parts a download is cut into would otherwise be garbage as
// large as the file before the next collection.
async function pour(stream, room, into, onProgress) {
  let reader = null;
  let buffer = null;
  try {
    reader = stream.getReader({ mode: 'byob' });
    buffer = new ArrayBuffer(1 << 20);
  } catch (notBytes) {
    reader = stream.getReader();
  }
  let size = 0;
  try {
    while (size <= room) {
      const { done, value } = await (buffer ? reader.read(new Uint8Array(buffer)) : reader.read());
      if (done) {
        break;
      }
      if (buffer) {
        buffer = value.buffer;
      }
      into(size, value.subarray(0, room - size));
      size += value.length;
      onProgress(Math.min(size, room));
    }
  } finally {
    await reader.cancel();
  }
  return Math.min(size, room + 1);
}

// The whole of a stream whose size is not known, in one buffer, up to one
// byte past MOST_READ (enough for the reader to know it is too large).
async function readAll(stream, expected, onProgress) {
  let bytes = new Uint8Array(Math.min(expected, MOST_READ + 1));
  const size = await pour(stream, MOST_READ + 1, (at, part) => {
    if (at + part.length > bytes.length) {
      const grown = new Uint8Array(Math.min(MOST_READ + 1,
        Math.max(at + part.length, 2 * bytes.length)));
      grown.set(bytes.subarray(0, at));
      bytes = grown;
    }
    bytes.set(part, at);
  }, onProgress);
  return size === bytes.length ? bytes : bytes.slice(0, size);
}

// The Picture of a file of `size` bytes (null when not known) that `open`
// streams: a file larger than the reader takes is not read at all (`skip`
// lets its stream go), a large one is left to be read into the program's
// room, a small one is read now.
async function pictureOf(size, open, onProgress, skip = () => {}) {
  if (size !== null && size > MOST_READ) {
    await skip();
    return new Picture({ size });
  }
  if (size !== null && size > READ_AT_ONCE) {
    return new Picture({ size, open: () => [open(), onProgress] });
  }
  const bytes = await readAll(open(), size || 0, onProgress);
  return new Picture({ size: bytes.length, bytes });
}

// name -> Picture for each picture the folder serves; a picture that cannot
// be fetched is left out, as a missing file. onProgress(name, loaded,
// total) follows the downloads.
export async function fromFolder(base, onProgress = () => {}) {
  const pictures = new Map();
  await Promise.all(NAMES.map(async (name) => {
    try {
      const response = await fetch(new URL(name, base), { cache: 'no-store' });
      if (!response.ok || !response.body) {
        return;
      }
      // The length on the wire is the file's own unless the host encoded it.
      const declared = response.headers.get('Content-Encoding')
        ? null : Number(response.headers.get('Content-Length')) || null;
      const progress = (loaded) => onProgress(name, loaded, Math.max(declared || 0, loaded));
      onProgress(name, 0, declared || 0);
      pictures.set(name, await pictureOf(declared, () => response.body, progress,
                                         () => response.body.cancel()));
    } catch (error) {
      // Unreachable: the program finds no such file.
    }
  }));
  return pictures;
}

// name -> Picture for the picked files whose names are the pictures'
// names, in any case of letters (an exact name wins). The picked names only
// choose; what the program reads is always one of the three names.
export async function fromFiles(files) {
  const pictures = new Map();
  await Promise.all(NAMES.map(async (name) => {
    const list = [...files];
    const file = list.find((f) => f.name === name) ||
                 list.find((f) => f.name.toLowerCase() === name);
    if (!file) {
      return;
    }
    try {
      pictures.set(name, await pictureOf(file.size, () => file.stream(), () => {}));
    } catch (error) {
      // Unreadable: the program finds no such file.
    }
  }));
  return pictures;
}

// Hands the pictures to the program (an Emscripten module that has its
// memory but has not started): each into room the program makes for it
// (HandedFiles.cpp), the large ones read into that room as they come.
export async function handOver(program, pictures) {
  const room = (name, size, keep) =>
    program.ccall('rondalin_hand_over_file', 'number', ['string', 'number', 'number'],
                  [name, size, keep ? 1 : 0]);
  await Promise.all([...pictures].map(async ([name, picture]) => {
    if (!picture.bytes && !picture.open) {
      // Not read: its size is all the program is told, and refuses it for.
      room(name, picture.size, false);
      return;
    }
    const { bytes, open } = picture;
    picture.bytes = null;
    picture.open = null;
    const at = room(name, picture.size, true);
    if (!at) {
      return;
    }
    if (bytes) {
      program.HEAPU8.set(bytes, at);
    } else {
      const [stream, progress] = open();
      try {
        // The memory's view is taken anew for each part: it changes
        // should the memory grow meanwhile.
        const got = await pour(stream, picture.size,
          (offset, part) => program.HEAPU8.set(part, at + offset), progress);
        if (got < picture.size) {
          // Shorter than it said: what there is, as it is.
          const bytes = program.HEAPU8.slice(at, at + got);
          const again = room(name, bytes.length, true);
          if (again) {
            program.HEAPU8.set(bytes, again);
          }
        }
      } catch (error) {
        // Unreadable midway: the program finds what a cut file holds.
      }
    }
  }));
}
