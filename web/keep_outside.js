// The page's part of keeping pictures outside the app: the system's share sheet where
// the browser can share files, else a download of the picture, or of one zip (stored,
// not compressed: PNG is compressed already) when there are several.
Module.pageKeepOutside = (function () {
  var SHARED = 0, DOWNLOADED = 1, ZIPPED = 2;
  var batches = {};

  function answer(batch, kept, way) { Module._engine_keep_outside_done(batch, kept, way); }

  var crcTable = null;
  function crc32(bytes) {
    if (!crcTable) {
      crcTable = new Uint32Array(256);
      for (var n = 0; n < 256; n++) {
        var c = n;
        for (var k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c >>> 0;
      }
    }
    var crc = 0xFFFFFFFF;
    for (var i = 0; i < bytes.length; i++) crc = crcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >>> 8);
    return (crc ^ 0xFFFFFFFF) >>> 0;
  }

  // A zip of stored entries: a local header and the bytes for each, then the central
  // directory and its end record.
  function zip(pictures) {
    var parts = [], central = [], offset = 0;
    pictures.forEach(function (p) {
      var name = new TextEncoder().encode(p.name), crc = crc32(p.bytes), size = p.bytes.length;
      var local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034b50, true); local.setUint16(4, 20, true); local.setUint16(6, 0x0800, true);
      local.setUint32(14, crc, true); local.setUint32(18, size, true); local.setUint32(22, size, true);
      local.setUint16(26, name.length, true);
      parts.push(local, name, p.bytes);
      var entry = new DataView(new ArrayBuffer(46));
      entry.setUint32(0, 0x02014b50, true); entry.setUint16(4, 20, true); entry.setUint16(6, 20, true);
      entry.setUint16(8, 0x0800, true); entry.setUint32(16, crc, true); entry.setUint32(20, size, true);
      entry.setUint32(24, size, true); entry.setUint16(28, name.length, true); entry.setUint32(42, offset, true);
      central.push(entry, name);
      offset += 30 + name.length + size;
    });
    var centralSize = central.reduce(function (s, part) { return s + part.byteLength; }, 0);
    var end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true); end.setUint16(8, pictures.length, true);
    end.setUint16(10, pictures.length, true); end.setUint32(12, centralSize, true); end.setUint32(16, offset, true);
    return new Blob(parts.concat(central, [end]), { type: 'application/zip' });
  }

  function download(blob, name) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
  }

  function downloadAll(batch, pictures, zipName) {
    if (pictures.length === 1) {
      download(new Blob([pictures[0].bytes], { type: 'image/png' }), pictures[0].name);
      answer(batch, 1, DOWNLOADED);
    } else {
      download(zip(pictures), zipName);
      answer(batch, pictures.length, ZIPPED);
    }
  }

  return {
    add: function (batch, name, bytes) { (batches[batch] = batches[batch] || []).push({ name: name, bytes: bytes }); },
    // Several pictures are downloaded as one zip named zipName.
    keep: function (batch, zipName) {
      var pictures = batches[batch] || [];
      delete batches[batch];
      var files = pictures.map(function (p) { return new File([p.bytes], p.name, { type: 'image/png' }); });
      if (navigator.canShare && navigator.share && navigator.canShare({ files: files })) {
        navigator.share({ files: files }).then(function () { answer(batch, files.length, SHARED); }, function (e) {
          // The parent closed the sheet: nothing kept. Sharing refused otherwise: a download.
          if (e && e.name === 'AbortError') answer(batch, 0, SHARED);
          else downloadAll(batch, pictures, zipName);
        });
      } else {
        downloadAll(batch, pictures, zipName);
      }
    },
    zip: zip
  };
})();
