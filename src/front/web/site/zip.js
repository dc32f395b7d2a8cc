// A ZIP file of whole files, stored as they are (no compression): what
// "Download files" gives.

const CRC_TABLE = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A header of `size` bytes with the little-endian fields [offset, value, width].
function header(size, fields) {
  const view = new DataView(new ArrayBuffer(size));
  for (const [at, value, width] of fields) {
    if (width === 4) view.setUint32(at, value, true);
    else view.setUint16(at, value, true);
  }
  return view;
}

// [name, bytes] pairs as a ZIP file (a Blob).
export function zip(entries) {
  const parts = [], directory = [];
  let offset = 0;
  for (const [name, bytes] of entries) {
    const nameBytes = new TextEncoder().encode(name), crc = crc32(bytes), n = bytes.length;
    // From the date (1 January 1980, the first a ZIP file knows) to the name's length.
    const stamped = (at) => [[at, 33, 2], [at + 2, crc, 4], [at + 6, n, 4], [at + 10, n, 4], [at + 14, nameBytes.length, 2]];
    parts.push(header(30, [[0, 0x04034b50, 4], [4, 10, 2], ...stamped(12)]), nameBytes, bytes);
    directory.push(header(46, [[0, 0x02014b50, 4], [4, 20, 2], [6, 10, 2], ...stamped(14), [42, offset, 4]]), nameBytes);
    offset += 30 + nameBytes.length + n;
  }
  const size = directory.reduce((total, p) => total + p.byteLength, 0);
  const end = header(22, [[0, 0x06054b50, 4], [8, entries.length, 2], [10, entries.length, 2], [12, size, 4],
    [16, offset, 4]]);
  return new Blob([...parts, ...directory, end], {type: 'application/zip'});
}
