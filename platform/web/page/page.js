// Starts the program on the page and ends it: the pictures go into its
// working directory before it starts, its windows into the stage; when it
// ends the page says so and offers to start it again. Picking pictures of
// one's own closes a running game and starts a new one on them.
import { Host } from './host.js';
import { fromFiles, fromFolder, writeInto } from './pictures.js';

const stage = document.getElementById('stage');
const endPanel = document.getElementById('ended');
const endFailure = document.getElementById('failure');
const againButton = document.getElementById('again');
const picker = document.getElementById('own-pictures');
const programScript = document.getElementById('program');
// The page's start (boot.js): the compiled code, the indicator, the
// sentence for a start that failed.
const load = window.rondalinLoad;

// What the page's readers (tests, measurements) may look at.
const status = {
  state: 'starting',  // then 'running', then 'ended'
  exitCode: null,
  host: null,
  loadedAt: null,     // performance.now() when the page had loaded
};
window.rondalin = status;

let host = null;
let picturesOf = () => fromFolder(document.baseURI, load.progress);
let nextStart = null;

// The program's name is its script's path, as an executable's is its file.
function programPath() {
  return decodeURIComponent(new URL(programScript.src).pathname);
}

function start() {
  status.state = 'starting';
  status.exitCode = null;
  endPanel.hidden = true;
  host = new Host(stage, ended);
  status.host = host;
  status.state = 'running';
  // The pictures are read while the program's code loads and compiles;
  // the program starts once both are there.
  const pictures = picturesOf();
  Rondalin({
    host,
    thisProgram: programPath(),
    instantiateWasm: load.instantiate,
    // The page's folder plays the working directory.
    preRun: [(program) => {
      program.addRunDependency('pictures');
      pictures.then((found) => {
        writeInto(program.FS, found);
        load.started();
        program.removeRunDependency('pictures');
      });
    }],
  }).catch(() => {
    // The toolchain's own words are for developers: the page says why in
    // its own.
    load.failed();
  });
}

function ended(exitCode, failure) {
  // The program is still returning from its last call: let it finish first.
  setTimeout(() => {
    host.dispose();
    host = null;
    status.exitCode = exitCode;
    status.state = 'ended';
    if (nextStart) {
      nextStart = null;
      start();
      return;
    }
    endFailure.textContent = failure;
    endFailure.hidden = failure === '';
    endPanel.hidden = false;
    againButton.focus();
  }, 0);
}

againButton.addEventListener('click', () => {
  if (status.state === 'ended') {
    start();
  }
});

picker.addEventListener('change', () => {
  const files = [...picker.files];
  if (files.length === 0) {
    return;
  }
  picturesOf = () => fromFiles(files);
  picker.value = '';
  if (host) {
    nextStart = true;
    host.askToClose();
  } else if (status.state === 'ended') {
    start();
  }
});

// This module may run after the load event (the page's start imports it).
function noteLoaded() {
  const navigation = performance.getEntriesByType('navigation')[0];
  status.loadedAt = navigation && navigation.loadEventStart > 0
    ? navigation.loadEventStart : performance.now();
}
if (document.readyState === 'complete') {
  noteLoaded();
} else {
  window.addEventListener('load', noteLoaded);
}
start();
