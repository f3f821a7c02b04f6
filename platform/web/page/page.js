// Starts the program on the page and ends it: the pictures go into its
// working directory before it starts, its windows into the stage; when it
// ends the page says why and offers a new start, on the page's pictures or
// on a new pick. Picking pictures of one's own ends whatever runs at once,
// in any state, and starts the program anew on them.
import { Host } from './host.js';
import { fromFiles, fromFolder, handOver } from './pictures.js';
import { fitOnChanges } from './window.js';

const stage = document.getElementById('stage');
const endPanel = document.getElementById('ended');
const endReason = document.getElementById('end-reason');
const endFailure = document.getElementById('failure');
const againButton = document.getElementById('again');
const pickAgainButton = document.getElementById('pick-again');
const picker = document.getElementById('own-pictures');
const fullscreenButton = document.getElementById('fullscreen');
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
  ownPictures: false, // whether the run plays on pictures the player picked
};
window.rondalin = status;

// The host of the run on the page. A run given up (a pick came) or ended
// is no longer it, and nothing of it reaches the page again.
let run = null;

// The program's name is its script's path, as an executable's is its file.
function programPath() {
  return decodeURIComponent(new URL(programScript.src).pathname);
}

function folderPictures() {
  return fromFolder(document.baseURI, load.progress);
}

function start(picturesOf, own) {
  status.exitCode = null;
  status.ownPictures = own;
  endPanel.hidden = true;
  const host = new Host(stage, (exitCode, failure) => ended(host, exitCode, failure));
  const givenUp = () => run !== host;
  run = host;
  status.host = host;
  status.state = 'running';
  // The pictures are read while the program's code loads and compiles;
  // the program starts once both are there. A run given up before that
  // never starts: its dependency is never met.
  const pictures = picturesOf();
  Rondalin({
    host,
    thisProgram: programPath(),
    instantiateWasm: load.instantiate,
    // The page's folder plays the working directory.
    preRun: [(program) => {
      program.addRunDependency('pictures');
      pictures.then((found) => {
        if (givenUp()) {
          return undefined;
        }
        return handOver(program, found).then(() => {
          if (givenUp()) {
            return;
          }
          load.started();
          program.removeRunDependency('pictures');
        });
      });
    }],
  }).catch(() => {
    // The toolchain's own words are for developers: the page says why in
    // its own.
    if (!givenUp()) {
      load.failed();
    }
  });
}

// Ends the run at once, wherever it is: loading, waiting for an event,
// under a box. The program is suspended whenever the page runs, so it is
// only let go: its host takes everything of it off the page, no event
// wakes it again, and a program still loading never starts.
function giveUp() {
  if (run) {
    run.dispose();
    run = null;
  }
}

// Why the run ended, in a sentence for the end panel.
function reasonFor(host, exitCode, failure) {
  if (failure !== '' || exitCode !== 0) {
    return 'Gra nie mogła się uruchomić.';
  }
  // The program reads its pictures before its window first shows; it ends
  // before that only when it could not read them (and has said so).
  if (host.firstFrameAt === null) {
    return status.ownPictures
      ? 'Nie udało się odczytać wybranych obrazków: potrzebne są pliki BMP ' +
        'background.bmp, ball.bmp i paddle.bmp.'
      : 'Nie udało się odczytać obrazków strony (background.bmp, ball.bmp, paddle.bmp).';
  }
  return 'Gra została zamknięta poleceniem Gra → Wyjdź.';
}

// The end panel in place of the game: why it ended, what happened if the
// program could not run at all, and the two ways back.
function showEndPanel(reason, failure = '') {
  endReason.textContent = reason;
  endFailure.textContent = failure;
  endFailure.hidden = failure === '';
  againButton.textContent = status.ownPictures ? 'Zagraj na obrazkach strony' : 'Zagraj jeszcze raz';
  endPanel.hidden = false;
  againButton.focus();
}

function ended(host, exitCode, failure) {
  // The program is still returning from its last call: let it finish first.
  setTimeout(() => {
    if (host !== run) {
      return;
    }
    run = null;
    host.dispose();
    status.exitCode = exitCode;
    status.state = 'ended';
    showEndPanel(reasonFor(host, exitCode, failure), failure);
  }, 0);
}

againButton.addEventListener('click', () => {
  if (status.state === 'ended') {
    start(folderPictures, false);
  }
});

pickAgainButton.addEventListener('click', () => picker.click());
// The Enter that answered the program's last box may still be held when
// the panel takes the focus: its repeats press nothing.
endPanel.addEventListener('keydown', (event) => {
  if (event.repeat) {
    event.preventDefault();
  }
});

picker.addEventListener('change', () => {
  const files = [...picker.files];
  picker.value = '';
  // Keys go to the game, not to the chooser: Enter on a box must not open
  // it again when the box gives the focus back.
  picker.blur();
  if (files.length === 0) {
    return;
  }
  giveUp();
  start(() => fromFiles(files), true);
});

// Full screen where the browser lets the page have it (not in a frame that
// was not allowed it).
if (document.fullscreenEnabled) {
  fullscreenButton.hidden = false;
  fullscreenButton.addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  });
  document.addEventListener('fullscreenchange', () => {
    fullscreenButton.textContent = document.fullscreenElement ? 'Zakończ pełny ekran' : 'Pełny ekran';
  });
}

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
fitOnChanges(stage);
start(folderPictures, false);
