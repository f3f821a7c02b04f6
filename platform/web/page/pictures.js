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
//
// The browser itself may keep a whole download in its memory beside the
// page's copy (Chromium does, for a response its host did not mark
// no-store). Each picture is therefore asked for a part at a time from a
// host that serves parts of files, as most static hosts do: the first part
// is the whole of a small picture and tells the size of a large one, whose
// next parts are asked for each only once the one before it is in the
// program's memory. The browser never holds more than a part, and no
// download is begun only to be let go.

export const NAMES = ['background.bmp', 'ball.bmp', 'paddle.bmp'];

// The most the program's reader takes of a picture: its largest BMP (64 Mi
// pixels of 4 bytes, and 1 MiB of headers).
export const MOST_READ = 64 * 1024 * 1024 * 4 + (1 << 20);

// Pictures up to this size are read before the program has room for them.
const READ_AT_ONCE = 16 * 1024 * 1024;

// How much of a large picture is asked for at a time from a host that
// serves parts of files.
export const PART = 16 * 1024 * 1024;

// A picture on its way: its size (null until known), and its bytes, or the
// parts they are still in (opened when wanted, see pour), or neither for a
// file too large to read.
class Picture {
  constructor({ size = null, bytes = null, open = null }) {
    this.size = size;
    this.bytes = bytes;
    this.open = open;
  }
}

// Copies the bytes of a file's parts into `into` (a function given the
// offset and the bytes), up to `room` bytes; gives how many there were,
// room + 1 when the file held more. `parts` gives [stream, offset] for each
// part in turn, sync or async: a part that starts before the bytes so far
// end is read over them (the file from its start again, when it changed),
// one that starts past them ends the file there, as does a part that cannot
// be read to its end. A byte stream is read into one buffer used again and
// again: the pieces a download is cut into would otherwise be garbage as
// large as the file before the next collection.
async function pour(parts, room, into, onProgress) {
  let buffer = new ArrayBuffer(1 << 20);
  let size = 0;
  for await (const [stream, offset] of parts) {
    if (offset > size || offset > room) {
      await stream.cancel();
      break;
    }
    size = offset;
    let reader = null;
    let byob = true;
    try {
      reader = stream.getReader({ mode: 'byob' });
    } catch (notBytes) {
      reader = stream.getReader();
      byob = false;
    }
    let unreadable = false;
    try {
      while (size <= room) {
        const { done, value } = await (byob ? reader.read(new Uint8Array(buffer)) : reader.read());
        if (byob && value) {
          // The buffer comes back in every answer, the last one too.
          buffer = value.buffer;
        }
        if (done) {
          break;
        }
        into(size, value.subarray(0, room - size));
        size += value.length;
        onProgress(Math.min(size, room));
      }
    } catch (error) {
      unreadable = true;
    } finally {
      await reader.cancel().catch(() => {});
    }
    if (unreadable) {
      break;
    }
  }
  return Math.min(size, room + 1);
}

// What tells one version of a file on the host from another.
function versionOf(response) {
  return `${response.headers.get('ETag')} ${response.headers.get('Last-Modified')}`;
}

// The headers of a request for bytes `first` to `last` of a file.
function range(first, last) {
  return { Range: `bytes=${first}-${last}` };
}

// The last byte of the part that starts at `first` of a file of `size` bytes.
function lastOf(first, size) {
  return Math.min(size, first + PART) - 1;
}

// The part of a file that `response` holds as it stands on the wire:
// { first, last, size } of its bytes, or null when it is no part (the whole
// file, a failure) or one the page cannot take as it is (in an encoding).
function spanOf(response) {
  const span = /^bytes (\d+)-(\d+)\/(\d+)$/.exec(response.headers.get('Content-Range') || '');
  if (response.status !== 206 || span === null || response.headers.get('Content-Encoding')) {
    return null;
  }
  return { first: Number(span[1]), last: Number(span[2]), size: Number(span[3]) };
}

// Whether `span` is the part the page asks for from `first` of a file of
// `size` bytes.
function isPart(span, first, size) {
  return span !== null && span.first === first && span.last === lastOf(first, size) &&
         span.size === size;
}

// The whole file at `url`, asked for in place of `response`, an answer the
// page does not take: that one is let go.
async function wholeInstead(url, response) {
  if (response.body) {
    await response.body.cancel();
  }
  return fetch(url, { cache: 'no-store' });
}

// The parts of the file at `url` (`size` bytes, of `version`) as pour takes
// them: `body`, its first part, and then the rest asked for PART bytes at a
// time, each only when pour wants it. An answer that is not the part asked
// for of the same file (the host does not serve parts after all, or the file
// has changed) is followed by the whole file as it is now, from its start; a
// part that cannot be fetched ends the file there, and the program reads it
// as the cut file it then is.
async function* partsOf(url, size, version, body) {
  yield [body, 0];
  for (let first = PART; first < size; first += PART) {
    let response = null;
    try {
      const headers = range(first, lastOf(first, size));
      response = await fetch(url, { cache: 'no-store', headers });
      const asked = isPart(spanOf(response), first, size) && versionOf(response) === version;
      if (!asked && response.status !== 200) {
        response = await wholeInstead(url, response);
      }
      if (!response.ok || !response.body) {
        return;
      }
      if (!asked) {
        yield [response.body, 0];
        return;
      }
    } catch (unreachable) {
      return;
    }
    yield [response.body, first];
  }
}

// The whole of a stream whose size is not known, in one buffer, up to one
// byte past MOST_READ (enough for the reader to know it is too large).
async function readAll(parts, expected, onProgress) {
  let bytes = new Uint8Array(Math.min(expected, MOST_READ + 1));
  const size = await pour(parts, MOST_READ + 1, (at, part) => {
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

// The Picture of a file of `size` bytes (null when not known) whose parts
// `open` gives: a file larger than the reader takes is not read at all (`skip`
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
      const url = new URL(name, base);
      // The first part: the whole of a small picture; of a large one, the
      // size too. A host that serves no parts sends the whole file.
      let response = await fetch(url, { cache: 'no-store', headers: range(0, PART - 1) });
      const span = spanOf(response);
      const first = span !== null && isPart(span, 0, span.size) ? span : null;
      if ((response.status === 206 && first === null) || response.status === 416) {
        // A part the page cannot take, or none of an empty file: the whole
        // file, then.
        response = await wholeInstead(url, response);
      }
      if (!response.ok || !response.body) {
        return;
      }
      // The file's size: the span's whole, or the length on the wire unless
      // the host encoded it.
      const declared = first ? first.size : (response.headers.get('Content-Encoding')
        ? null : Number(response.headers.get('Content-Length')) || null);
      const progress = (loaded) => onProgress(name, loaded, Math.max(declared || 0, loaded));
      onProgress(name, 0, declared || 0);
      const { body } = response;
      const version = versionOf(response);
      const open = first && first.size > PART
        ? () => partsOf(url, first.size, version, body) : () => [[body, 0]];
      pictures.set(name, await pictureOf(declared, open, progress, () => body.cancel()));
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
      pictures.set(name, await pictureOf(file.size, () => [[file.stream(), 0]], () => {}));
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
      const [parts, progress] = open();
      try {
        // The memory's view is taken anew for each part: it changes
        // should the memory grow meanwhile.
        const got = await pour(parts, picture.size,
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
