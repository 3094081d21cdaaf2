// The page's input for the game: pointer events (a mouse, a finger or a pen)
// in canvas pixels, keys by their place on the keyboard, the browser's Back
// as Escape, and a let-go when the page loses focus. The wasm's input
// collector turns them into one pointer with touch semantics, as on the
// desktop.
export const InputKind = Object.freeze({
  PointerDown: 0,
  PointerUp: 1,
  PointerMove: 2,
  FingerDown: 3,
  FingerMove: 4,
  FingerUp: 5,
});

// KeyboardEvent.code to the engine's key number (engine/input/Input.h).
const keyNumbers = (() => {
  const numbers = new Map();
  for (let i = 0; i < 26; ++i) numbers.set(`Key${String.fromCharCode(65 + i)}`, i);
  const named = ['Space', 'Escape', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Tab', 'Enter', 'Backspace'];
  named.forEach((code, i) => numbers.set(code, 26 + i));
  numbers.set('NumpadEnter', 33);
  numbers.set('BrowserBack', 27);
  for (let i = 0; i < 10; ++i) numbers.set(`Digit${i}`, 35 + i);
  numbers.set('ShiftLeft', 45);
  numbers.set('ShiftRight', 45);
  numbers.set('ControlLeft', 46);
  numbers.set('ControlRight', 46);
  return numbers;
})();

export const escapeKey = 27;

export function keyNumber(code) {
  return keyNumbers.get(code);
}

// `game` receives pointer(kind, finger, x, y), key(down, number), letGo(),
// back(); `onGesture` runs on every press (sound unlock).
export function listen(canvas, game, onGesture) {
  const place = (event) => {
    const box = canvas.getBoundingClientRect();
    return [
      ((event.clientX - box.left) * canvas.width) / Math.max(box.width, 1),
      ((event.clientY - box.top) * canvas.height) / Math.max(box.height, 1),
    ];
  };
  const send = (event, mouseKind, fingerKind) => {
    event.preventDefault();
    const [x, y] = place(event);
    if (event.pointerType === 'mouse') game.pointer(mouseKind, 0, x, y);
    else game.pointer(fingerKind, event.pointerId, x, y);
  };
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    onGesture();
    canvas.setPointerCapture?.(event.pointerId);
    send(event, InputKind.PointerDown, InputKind.FingerDown);
  });
  canvas.addEventListener('pointermove', (event) => {
    // Coalesced samples keep a fast drag's path, as the desktop's motion events do.
    const samples = event.getCoalescedEvents?.() ?? [];
    for (const sample of samples.length ? samples : [event]) {
      send(sample, InputKind.PointerMove, InputKind.FingerMove);
    }
  });
  const up = (event) => send(event, InputKind.PointerUp, InputKind.FingerUp);
  canvas.addEventListener('pointerup', up);
  canvas.addEventListener('pointercancel', up);
  // No context menu, text selection or gesture of the browser's own.
  for (const name of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart']) {
    canvas.addEventListener(name, (event) => event.preventDefault());
  }
  window.addEventListener('keydown', (event) => {
    onGesture();
    const number = keyNumber(event.code);
    if (number === undefined) return;
    event.preventDefault();
    if (!event.repeat) game.key(true, number);
  });
  window.addEventListener('keyup', (event) => {
    const number = keyNumber(event.code);
    if (number === undefined) return;
    event.preventDefault();
    game.key(false, number);
  });
  window.addEventListener('blur', () => game.letGo());
  // The browser's (or a phone's) Back: the page keeps one history entry of
  // its own, so Back reaches the game as Escape instead of leaving.
  history.pushState({ snakegrid: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ snakegrid: true }, '');
    game.back();
  });
}
