// Runs inside the game's module before the game starts. The save folder lives in the
// browser's storage (IndexedDB): it is restored before main() and written back after every
// change the game commits and whenever the page is hidden (a phone's app switch, a closed tab).
// Writing on a timer instead would lose whatever the last seconds before a close had won.
var mirthbaySaveFolder = '/mirthbay';
Module['preRun'] = Module['preRun'] || [];
// The restore starts as soon as this script has run, while the browser still fetches and compiles
// the game's code, rather than after it: on a return visit the two take about as long. The page
// may have read the files already (Module.mirthbaySaved, index.html): they go into the save
// folder as the storage's own restore would put them there, with their times, so that the next
// write-back sends only what changed. The game starts only once the restore has ended.
// (A file written before the code is instantiated has no memory to go to and fails.)
// The files the page left for later (saved.later: the music's cache) are read once the first
// frame is on screen; until they are in, the save folder is not whole: nothing is written back
// (the storage would drop what is not here yet) and the game waits for them before it uses them
// (Module.mirthbaySaveComplete).
Module['mirthbaySaveComplete'] = false;
var mirthbayLaterFiles = [];
function mirthbayRestoreFiles(saved) {
  // The storage lists a folder before what is in it: its path is a prefix of theirs.
  for (var i = 0; i < saved.keys.length; i++) {
    var path = saved.keys[i];
    var entry = saved.values[i];
    if (path.indexOf(mirthbaySaveFolder + '/') !== 0) throw new Error('a stored file outside the save folder: ' + path);
    if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
    else if (FS.isFile(entry.mode)) FS.writeFile(path, entry.contents, { canOwn: true });
    else throw new Error('a stored entry of an unknown kind: ' + path);
    FS.chmod(path, entry.mode);
    FS.utime(path, entry.timestamp, entry.timestamp);
  }
}
function mirthbaySaveWhole() {
  Module['mirthbaySaveComplete'] = true;
  performance.mark('mirthbay save whole');
  if (mirthbayWriteAgain) {
    mirthbayWriteAgain = false;
    Module['mirthbayPersist']();
  }
}
// The files left for later; one the game has made meanwhile is newer than the stored one.
function mirthbayRestoreLater() {
  if (Module['mirthbaySaveComplete']) return;
  var later = mirthbayLaterFiles;
  mirthbayLaterFiles = [];
  if (!later.length || !Module['mirthbayReadSave']) {
    mirthbaySaveWhole();
    return;
  }
  Module['mirthbayReadSave']([Module['mirthbayLaterRange']]).then(function (saved) {
    if (!saved) {
      console.warn('Mirthbay: the rest of the saved game could not be read from the browser storage; ' +
                   'the caches in it are made again');
    } else {
      var fresh = { keys: [], values: [] };
      saved.keys.forEach(function (path, i) {
        if (later.indexOf(path) < 0 || FS.analyzePath(path).exists) return;
        fresh.keys.push(path);
        fresh.values.push(saved.values[i]);
      });
      try {
        mirthbayRestoreFiles(fresh);
      } catch (error) {
        console.warn('Mirthbay: the rest of the saved game did not fit (' + error + '); the caches in it are made again');
      }
    }
    mirthbaySaveWhole();
  });
}
Promise.resolve().then(function () {
  addRunDependency('mirthbay-save');
  FS.mkdir(mirthbaySaveFolder);
  FS.mount(IDBFS, {}, mirthbaySaveFolder);
  var restored = function (error) {
    // The game then starts afresh, and what it writes must not replace the save that is stored.
    if (error) {
      mirthbayKeepStored = true;
      console.error('Mirthbay: the saved game could not be read from the browser storage (' + error +
                    '); it is kept there, and this visit saves nothing');
    }
    performance.mark('mirthbay save restored');
    if (!mirthbayLaterFiles.length) mirthbaySaveWhole();
    removeRunDependency('mirthbay-save');
  };
  // Files go into the module's memory: not before the code is instantiated (the page says when).
  var readByThePage = Module['mirthbaySaved'] || Promise.resolve(null);
  Promise.all([readByThePage, Module['mirthbayCodeReady']]).then(function (results) {
    var saved = results[0];
    if (saved) {
      try {
        mirthbayRestoreFiles(saved);
        mirthbayLaterFiles = saved.later || [];
        restored(null);
        return;
      } catch (error) {
        console.warn('Mirthbay: the page\'s read of the save did not fit (' + error + '); reading it again');
      }
    }
    FS.syncfs(true, restored);
  });
});

// One write at a time; calls during a write ask for one more once it ends. mirthbayWrites
// counts finished writes and mirthbayWriting tells whether one is under way (the browser test
// waits on them before it reloads).
Module['mirthbayWrites'] = 0;
Module['mirthbayWriting'] = false;
var mirthbayWriteAgain = false;
var mirthbayKeepStored = false;
Module['mirthbayPersist'] = function () {
  if (mirthbayKeepStored) return;
  if (Module['mirthbayWriting'] || !Module['mirthbaySaveComplete']) {
    mirthbayWriteAgain = true;
    return;
  }
  Module['mirthbayWriting'] = true;
  FS.syncfs(false, function (error) {
    if (error) console.error('Mirthbay: the game could not be saved in the browser storage: ' + error);
    Module['mirthbayWrites']++;
    Module['mirthbayWriting'] = false;
    if (mirthbayWriteAgain) {
      mirthbayWriteAgain = false;
      Module['mirthbayPersist']();
    }
  });
};
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module['calledRun']) Module['mirthbayPersist']();
});
window.addEventListener('pagehide', function () {
  if (Module['calledRun']) Module['mirthbayPersist']();
});

// The first frame on screen: the loading text goes and the start is timed from the page's start.
Module['mirthbayFirstFrame'] = function () {
  Module['firstFrameMs'] = performance.now();
  var status = document.getElementById('status');
  if (status) status.style.display = 'none';
  mirthbayRestoreLater();
  mirthbayLoadCjkFont(false);
};

// The CJK fallback font is fetched into the place the game looks for it: before the game for a
// reader of Chinese, Japanese or Korean, else once the game is on screen.
var mirthbayCjkFont = '/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf';
var mirthbayCjkFontStarted = false;
function mirthbayLoadCjkFont(beforeStart) {
  if (mirthbayCjkFontStarted) return;
  mirthbayCjkFontStarted = true;
  if (beforeStart) addRunDependency('mirthbay-cjk-font');
  fetch('DroidSansFallbackFull.ttf')
    .then(function (response) { return response.ok ? response.arrayBuffer() : Promise.reject(response.status); })
    .then(function (bytes) {
      FS.mkdirTree(mirthbayCjkFont.substring(0, mirthbayCjkFont.lastIndexOf('/')));
      FS.writeFile(mirthbayCjkFont, new Uint8Array(bytes));
    })
    .catch(function (error) { console.warn('Mirthbay: the CJK fallback font did not load (' + error + ')'); })
    .finally(function () { if (beforeStart) removeRunDependency('mirthbay-cjk-font'); });
}
if (/^(zh|ja|ko)\b/i.test((navigator.languages && navigator.languages[0]) || navigator.language || '')) {
  Module['preRun'].push(function () { mirthbayLoadCjkFont(true); });
}
