// The three pictures the program reads from its working directory, taken
// from the page's own folder or from files the player picks. Either way
// they are only bytes here: the program's own reader judges them.
//
// A picture may be as large as a quarter of a gigabyte, and a phone may end
// a tab that holds it twice: each file's bytes are read into one buffer of
// its size, handed to the program's file system without a copy, and let go
// as soon as the program has read them. A file larger than the reader takes
// is not read at all: the program sees its size, and refuses it for that,
// as it would refuse it on a desktop.

export const NAMES = ['background.bmp', 'ball.bmp', 'paddle.bmp'];

// The most the program's reader takes of a picture: its largest BMP (64 Mi
// pixels of 4 bytes, and 1 MiB of headers).
export const MOST_READ = 64 * 1024 * 1024 * 4 + (1 << 20);

// A picture as the page holds it: its bytes, or, for a file too large to
// read, only its size.
class Picture {
  constructor(bytes, size = bytes.length) {
    this.bytes = bytes;
    this.size = size;
  }
}

// Reads a stream into one buffer of the expected size (growing it should
// the stream hold more), stopping one byte past MOST_READ: enough for the
// reader to know the file is too large.
async function readAll(stream, expected, onProgress) {
  const limit = MOST_READ + 1;
  let bytes = new Uint8Array(Math.min(expected, limit));
  let size = 0;
  const reader = stream.getReader();
  try {
    while (size < limit) {
      const { done, value } = await reader.read();
      if (done) {
        break;
      }
      const part = value.subarray(0, limit - size);
      if (size + part.length > bytes.length) {
        const grown = new Uint8Array(Math.min(limit, Math.max(size + part.length, 2 * bytes.length)));
        grown.set(bytes.subarray(0, size));
        bytes = grown;
      }
      bytes.set(part, size);
      size += part.length;
      onProgress(size);
    }
  } finally {
    await reader.cancel();
  }
  return size === bytes.length ? bytes : bytes.slice(0, size);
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
        ? 0 : Number(response.headers.get('Content-Length')) || 0;
      if (declared > MOST_READ) {
        await response.body.cancel();
        pictures.set(name, new Picture(null, declared));
        return;
      }
      onProgress(name, 0, declared);
      pictures.set(name, new Picture(await readAll(response.body, declared,
        (loaded) => onProgress(name, loaded, Math.max(declared, loaded)))));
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
    if (file.size > MOST_READ) {
      pictures.set(name, new Picture(null, file.size));
      return;
    }
    try {
      pictures.set(name, new Picture(await readAll(file.stream(), file.size, () => {})));
    } catch (error) {
      // Unreadable: the program finds no such file.
    }
  }));
  return pictures;
}

// Puts the pictures into the program's file system (Emscripten's FS). The
// bytes are the file's own, not a copy; once the program has read a
// picture and closed it, the file goes, and its bytes with it: the program
// reads each picture once in a run. A file too large to read shows only its
// size, and any read of it fails.
export function writeInto(FS, pictures) {
  for (const [name, picture] of pictures) {
    FS.writeFile(name, picture.bytes || new Uint8Array(0), { canOwn: true });
    const node = FS.lookupPath(name).node;
    const ops = node.stream_ops;
    if (!picture.bytes) {
      node.usedBytes = picture.size;
      node.stream_ops = { ...ops, read: () => { throw new FS.ErrnoError(29 /* EIO */); } };
      continue;
    }
    node.stream_ops = {
      ...ops,
      close: (stream) => {
        if (ops.close) {
          ops.close(stream);
        }
        node.stream_ops = ops;
        FS.unlink(name);
      },
    };
  }
}
