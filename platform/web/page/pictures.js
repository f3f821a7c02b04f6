// The three pictures the program reads from its working directory, taken
// from the page's own folder or from files the player picks. Either way
// they are only bytes here: the program's own reader judges them.

export const NAMES = ['background.bmp', 'ball.bmp', 'paddle.bmp'];

// The program reads at most this much of a picture: its largest BMP (64 Mi
// pixels of 4 bytes, and 1 MiB of headers) and one byte more, which tells
// it the file is larger. The page keeps no more of any file, so a huge one
// costs no memory and is refused by the program as too large.
export const READ_LIMIT = 64 * 1024 * 1024 * 4 + (1 << 20) + 1;

async function readAtMost(stream, limit) {
  const reader = stream.getReader();
  const parts = [];
  let size = 0;
  while (size < limit) {
    const { done, value } = await reader.read();
    if (done) {
      break;
    }
    const part = value.subarray(0, limit - size);
    parts.push(part);
    size += part.length;
  }
  await reader.cancel();
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

// name -> bytes for each picture the folder serves; a picture that cannot
// be fetched is left out, as a missing file.
export async function fromFolder(base) {
  const pictures = new Map();
  await Promise.all(NAMES.map(async (name) => {
    try {
      const response = await fetch(new URL(name, base), { cache: 'no-store' });
      if (response.ok && response.body) {
        pictures.set(name, await readAtMost(response.body, READ_LIMIT));
      }
    } catch (error) {
      // Unreachable: the program finds no such file.
    }
  }));
  return pictures;
}

// name -> bytes for the picked files whose names are the pictures' names,
// in any case of letters (an exact name wins). The picked names only
// choose; what the program reads is always one of the three names.
export async function fromFiles(files) {
  const pictures = new Map();
  await Promise.all(NAMES.map(async (name) => {
    const list = [...files];
    const file = list.find((f) => f.name === name) ||
                 list.find((f) => f.name.toLowerCase() === name);
    if (file) {
      try {
        pictures.set(name, await readAtMost(file.slice(0, READ_LIMIT).stream(), READ_LIMIT));
      } catch (error) {
        // Unreadable: the program finds no such file.
      }
    }
  }));
  return pictures;
}
