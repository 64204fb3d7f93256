// The game's files come in packs (tools/web/pack-assets.py, listed in packs.json), one after
// another, so that what the next screen needs comes first: the title's before main() runs; once
// the title shows (the game calls start()) the play scene's and the player's band's pictures; once
// play has begun (fetchRest()) the tunes and the other bands. A pack is
// gzipped; the browser unzips it natively. Its files go into the file system only once all of it
// has come, so a file that is there is whole, and the game waits for those that are not
// (web::PackArrivals). A pack that fails to come is asked for again, later and later.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var RETRY_FIRST_MS = 1000, RETRY_MOST_MS = 30000;
  var packs = {
    list: [],       // packs.json's, in fetch order, each with received (bytes so far) and arrived
    byFile: {},     // page path -> its pack
    queue: [],      // to fetch now, in order
    later: [],      // to fetch once play has begun
    started: false,
    fetching: null,
    onAllArrived: [],
    progressOf: function (path) {
      var pack = packs.byFile[path];
      return !pack ? 0 : pack.arrived ? 1 : Math.min(pack.received / pack.bytes, 0.99);
    },
    // What the first level needs (the play scene's pack, the band's pictures); the title's has
    // come already. The rest waits for fetchRest().
    start: function (band) {
      if (packs.started) return;
      packs.started = true;
      packs.titleAt = Date.now();
      (Module.icerubAfterTitle || []).splice(0).forEach(function (then) { then(); });
      var ofBand = function (p) { return p.band === band; };
      var play = packs.later.filter(function (p) { return p.name === 'play'; });
      var pictures = packs.later.filter(function (p) { return ofBand(p) && p.name.indexOf('band') === 0; });
      var music = packs.later.filter(function (p) { return p.name === 'music' || (ofBand(p) && p.name.indexOf('music') === 0); });
      packs.queue = play.concat(pictures);
      // The tunes come before the other bands: the title's, then the band's own. The bands after
      // the player's come in the order play reaches them, those before it last.
      var bands = 1 + Math.max.apply(null, packs.list.map(function (p) { return p.band === null ? 0 : p.band; }));
      var ahead = function (p) { return (p.band - band + bands) % bands; };
      packs.later = music.concat(packs.later.filter(function (p) {
        return play.indexOf(p) < 0 && pictures.indexOf(p) < 0 && music.indexOf(p) < 0;
      }).sort(function (a, b) { return ahead(a) - ahead(b); }));
      next();
    },
    fetchRest: function () {
      if (!packs.restAt) packs.restAt = Date.now();
      packs.queue = packs.queue.concat(packs.later.splice(0));
      next();
    },
    allArrived: function () { return packs.list.length > 0 && packs.list.every(function (p) { return p.arrived; }); }
  };
  Module.icerubPacks = packs;
  // A script plays as on the desktop, with every file there (the page sets this for ?script=).
  var wholeFirst = !!Module.icerubAllPacksFirst;
  if (wholeFirst) addRunDependency('icerub-all-packs');

  // The pack's bytes, counted as they come (for the game's progress), then unzipped.
  function fetchPack(pack) {
    return fetch(pack.url).then(function (reply) {
      if (!reply.ok) throw new Error('HTTP ' + reply.status + ' for ' + pack.url);
      var reader = reply.body.getReader(), chunks = [];
      pack.received = 0;
      function read() {
        return reader.read().then(function (step) {
          if (step.done) return;
          chunks.push(step.value);
          pack.received += step.value.length;
          if (pack.onProgress) pack.onProgress();
          return read();
        });
      }
      return read().then(function () {
        var unzipped = new Blob(chunks).stream().pipeThrough(new DecompressionStream('gzip'));
        return new Response(unzipped).arrayBuffer();
      });
    });
  }

  function install(pack, buffer) {
    if (buffer.byteLength !== pack.size) throw new Error(pack.url + ' holds ' + buffer.byteLength + ' bytes, not ' + pack.size);
    pack.files.forEach(function (file) {
      FS.mkdirTree(file[0].substring(0, file[0].lastIndexOf('/')));
      // The file system keeps a view of the pack rather than a copy.
      FS.writeFile(file[0], new Uint8Array(buffer, file[1], file[2]), { canOwn: true });
    });
    pack.arrived = true;
    pack.arrivedAt = Date.now();
  }

  function next() {
    if (packs.fetching || !packs.queue.length) return;
    var pack = packs.fetching = packs.queue.shift();
    fetchPack(pack).then(function (buffer) {
      install(pack, buffer);
      packs.fetching = null;
      if (packs.allArrived()) packs.onAllArrived.splice(0).forEach(function (f) { f(); });
      next();
    }).catch(function (why) {
      pack.retryMs = Math.min((pack.retryMs || RETRY_FIRST_MS / 2) * 2, RETRY_MOST_MS);
      console.error('icerub: ' + pack.name + ' did not come (' + why.message + '); asking again in ' + pack.retryMs + ' ms');
      setTimeout(function () {
        packs.fetching = null;
        packs.queue.unshift(pack);
        next();
      }, pack.retryMs);
    });
  }

  addRunDependency('icerub-title-pack');
  fetch('packs.json').then(function (reply) {
    if (!reply.ok) throw new Error('HTTP ' + reply.status + ' for packs.json');
    return reply.json();
  }).then(function (index) {
    packs.list = index.packs;
    packs.list.forEach(function (pack) {
      pack.received = 0;
      pack.arrived = false;
      pack.files.forEach(function (file) { packs.byFile[file[0]] = pack; });
    });
    var title = packs.list[0];
    packs.later = packs.list.slice(1);
    title.onProgress = function () {
      Module.setStatus('Loading… ' + Math.floor(100 * title.received / title.bytes) + '%');
    };
    return fetchPack(title).then(function (buffer) {
      install(title, buffer);
      Module.setStatus('');
      removeRunDependency('icerub-title-pack');
      if (!wholeFirst) return;
      if (packs.allArrived()) return removeRunDependency('icerub-all-packs');
      packs.onAllArrived.push(function () { removeRunDependency('icerub-all-packs'); });
      packs.start(0);
      packs.fetchRest();
    });
  }).catch(function (why) {
    Module.setStatus('The game could not be loaded (' + why.message + '). Reload the page to try again.');
  });
});
