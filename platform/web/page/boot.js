// The page's start: fetches and compiles the program's code at once, while
// its script and the page's modules load beside it; shows how far the
// loading has come; and, should the start fail, says in one sentence what
// happened and what to try. A plain script, not a module, so that it still
// runs, and speaks, where the modules cannot load.
//
// What it gives the page's modules: window.rondalinLoad (see the end).
(() => {
  'use strict';

  let failure = null;

  const CODE = 'Rondalin.wasm';
  const PROGRAM = 'Rondalin.js';
  const PAGE = 'page.js';

  // The script may run before the page's body is there (it is loaded
  // async, so that the code's compilation starts as early as can be): what
  // it does to the page waits for the page.
  function withPage(then) {
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', then, { once: true });
    } else {
      then();
    }
  }
  const element = (id) => document.getElementById(id);

  // This script runs: the sentence the page holds for when it does not is
  // replaced by the loading indicator.
  withPage(() => {
    if (failure === null) {
      element('notice').classList.remove('unstarted');
      element('notice-text').textContent = 'Wczytywanie gry…';
      element('loading').hidden = false;
    }
  });

  const violations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    violations.push(event.effectiveDirective || event.violatedDirective);
  });

  const why = {
    file: 'Gra nie ruszyła, bo strona jest otwarta z pliku na dysku: otwórz ją przez ' +
          'serwer WWW, pod adresem http:// lub https://.',
    noWasm: 'Gra nie ruszyła, bo ta przeglądarka nie obsługuje WebAssembly albo ma je ' +
            'wyłączone: włącz je lub otwórz grę w nowszej przeglądarce.',
    policy: 'Gra nie ruszyła, bo zasady bezpieczeństwa strony (Content-Security-Policy) ' +
            'blokują jej kod: właściciel strony musi zezwolić na pliki gry (\'self\') ' +
            'i na \'wasm-unsafe-eval\' w script-src.',
    sandbox: 'Gra nie ruszyła, bo ramka, w której ją osadzono, nie pozwala jej pobrać ' +
             'własnych plików: właściciel strony musi dodać allow-scripts ' +
             'i allow-same-origin do atrybutu sandbox.',
    network: 'Gra nie ruszyła, bo nie udało się pobrać jej plików: sprawdź połączenie ' +
             'z internetem i odśwież stronę.',
    missing: (name, status) => `Gra nie ruszyła, bo serwer nie wydał pliku ${name} ` +
             `(błąd ${status}): odśwież stronę, a jeśli to nie pomoże, powiadom ` +
             'właściciela strony.',
    wrongType: (name, type) => `Gra nie ruszyła, bo serwer wysłał plik ${name} jako ` +
               `${type || 'nieznany typ'}, a nie jako skrypt: właściciel strony musi ` +
               'wysyłać pliki .js jako text/javascript.',
    broken: (name) => `Gra nie ruszyła, bo plik ${name} dotarł uszkodzony lub niepełny: ` +
            'odśwież stronę, a jeśli to nie pomoże, powiadom właściciela strony.',
    unknown: 'Gra nie ruszyła z nieznanego powodu: odśwież stronę, a jeśli to nie ' +
             'pomoże, otwórz ją w innej przeglądarce.',
  };

  function show(sentence) {
    if (failure !== null) {
      return;
    }
    failure = sentence;
    withPage(() => {
      const notice = element('notice');
      notice.hidden = false;
      notice.classList.remove('unstarted');
      notice.classList.add('failed');
      element('notice-text').textContent = sentence;
      element('loading').hidden = true;
    });
  }

  // What went wrong with one of the page's files, found by asking the
  // server for it again: the browser's own errors say little ("Failed to
  // fetch") and differ between engines.
  async function diagnose(name, error) {
    if (location.protocol === 'file:') {
      return why.file;
    }
    let sentence = null;
    try {
      const response = await fetch(name, { cache: 'no-store' });
      const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
      if (!response.ok) {
        sentence = why.missing(name, response.status);
      } else if (name.endsWith('.js') && !/javascript|ecmascript/i.test(type)) {
        sentence = why.wrongType(name, type);
      } else if (name === CODE && !WebAssembly.validate(await response.arrayBuffer())) {
        sentence = why.broken(name);
      }
    } catch (fetchError) {
      // An opaque origin (a sandbox without allow-same-origin) may fetch
      // nothing of its own folder.
      sentence = window.origin === 'null' ? why.sandbox : why.network;
    }
    // A refusal by the policy is reported as an event, after the error.
    await new Promise((resolve) => setTimeout(resolve, 0));
    if (violations.length > 0 || /content.security.policy|\bCSP\b/i.test(String(error))) {
      return why.policy;
    }
    return sentence || (name === PROGRAM || name === PAGE ? why.broken(name) : why.unknown);
  }

  function fail(name, error) {
    diagnose(name, error).then(show, () => show(why.unknown));
  }

  // Bytes loaded so far and expected, by file, for the bar.
  const parts = new Map();
  function progress(name, loaded, total) {
    parts.set(name, [loaded, total]);
    let done = 0;
    let all = 0;
    for (const [got, expected] of parts.values()) {
      done += got;
      all += expected || 0;
    }
    const bar = element('loading');
    if (!bar) {
      return;
    }
    if (all > 0 && [...parts.values()].every(([, expected]) => expected > 0)) {
      bar.value = Math.min(1, done / all);
    } else {
      bar.removeAttribute('value');
    }
  }

  // The response with its body counted into the bar as it arrives, and
  // typed as code: the compiler takes it as a stream whatever the host
  // called it.
  function counted(response, name) {
    const total = Number(response.headers.get('Content-Length')) || 0;
    progress(name, 0, total);
    if (!response.body) {
      return response;
    }
    let loaded = 0;
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          progress(name, loaded, loaded);
          controller.close();
          return;
        }
        loaded += value.length;
        progress(name, loaded, Math.max(total, loaded));
        controller.enqueue(value);
      },
      cancel(reason) {
        return reader.cancel(reason);
      },
    });
    return new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
  }

  async function compile() {
    // The same request as the preload in the page's head, so that one
    // download serves both.
    const response = await fetch(CODE, { credentials: 'same-origin' });
    if (!response.ok) {
      throw new Error(`HTTP ${response.status}`);
    }
    const body = counted(response, CODE);
    if (typeof WebAssembly.compileStreaming === 'function') {
      return WebAssembly.compileStreaming(body);
    }
    return WebAssembly.compile(await body.arrayBuffer());
  }

  function loadProgram() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.id = 'program';
      script.src = PROGRAM;
      script.addEventListener('load', () => {
        if (typeof window.Rondalin === 'function') {
          resolve();
        } else {
          reject(new Error(`${PROGRAM} defined no program`));
        }
      });
      script.addEventListener('error', () => reject(new Error(`${PROGRAM} did not load`)));
      document.head.append(script);
    });
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') {
    show(why.noWasm);
    return;
  }
  const code = compile();
  code.catch((error) => fail(CODE, error));

  window.rondalinLoad = {
    // What the policy refused so far, for the page's readers and tests.
    violations,
    get failure() {
      return failure;
    },
    progress,
    // Module.instantiateWasm for the program: the code compiled above, made
    // into an instance with the imports of this run. A program started
    // again reuses it.
    instantiate(imports, receive) {
      code.then((module) => WebAssembly.instantiate(module, imports).then(
        (instance) => receive(instance, module), (error) => fail(CODE, error)), () => {});
      return {};
    },
    // The program's promise was rejected: a failure the code's own has not
    // already explained.
    failed() {
      code.then(() => show(why.unknown), () => {});
    },
    // The program runs: the indicator goes, and its space is the window's.
    started() {
      if (failure === null) {
        element('notice').hidden = true;
      }
    },
  };

  // The page's modules work on the page's body.
  loadProgram().then(
    () => withPage(() => import(`./${PAGE}`).catch((error) => fail(PAGE, error))),
    (error) => fail(PROGRAM, error));

  // Offline play: the page's files kept by a worker of its own.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {
        // No worker (an opaque origin, a private window): the page plays
        // online only.
      });
    });
  }
})();
