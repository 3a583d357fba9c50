// The page's side of the web backend (put before the program's own JavaScript): the canvas and
// its whole-step scaling, full screen, the queue of key and activation events the backend
// polls, the turns given to the browser, and what the page shows the world on `window`:
//   window.zanShots  frames asked for in deterministic mode, by "frame:N" or "at:MS":
//                    {number, time, png} with png a PNG data URL of the frame's pixels
//   window.zanDone   once the program has ended: {result, log, frames, endTime}
//   window.zanStats  real time: frames presented, the program's work between the browser's
//                    turns (total workMs over workFrames frames, lastWorkMs, maxWorkMs), presents in the
//                    last whole second
//   window.zanError  a message when the page cannot run as asked
//
// The page's address turns on the deterministic mode when it names any of:
//   fps=N        the virtual clock's frame rate (60 when only the others are given)
//   script=S     key events in the recorder's script form ("100 Escape 100; 1000 Enter 100")
//   close=MS     the window is closed at that time
//   frame=N,...  frames handed to the page by number (1 = the first frame presented)
//   at=MS,...    the frame on screen at that time (the last presented at or before it)
(function () {
  "use strict";
  var BE_KEY = 1, BE_ACTIVATE = 2;
  // Virtual-key codes of the keys the program reads, by the key's place on the keyboard.
  var VK = {
    ArrowUp: 0x26, ArrowDown: 0x28, ArrowLeft: 0x25, ArrowRight: 0x27,
    Enter: 0x0d, NumpadEnter: 0x0d, Escape: 0x1b, Space: 0x20
  };

  function numbers(text) {
    return (text || "").split(",").filter(function (v) { return v !== ""; }).map(function (v) {
      return Number(v);
    });
  }

  function readConfig(search) {
    var p = new URLSearchParams(search);
    var config = { fps: 0, script: "", close: 0, requests: [], error: "" };
    var deterministic = ["fps", "script", "close", "frame", "at"].some(function (k) {
      return p.has(k);
    });
    if (!deterministic)
      return config;
    config.fps = p.has("fps") ? Number(p.get("fps")) : 60;
    config.script = p.get("script") || "";
    config.close = p.has("close") ? Number(p.get("close")) : 0;
    numbers(p.get("frame")).forEach(function (v) { config.requests.push({ kind: 0, value: v }); });
    numbers(p.get("at")).forEach(function (v) { config.requests.push({ kind: 1, value: v }); });
    var whole = function (v) { return Number.isInteger(v) && v >= 0 && v <= 0xffffffff; };
    if (!(Number.isInteger(config.fps) && config.fps >= 1 && config.fps <= 1000))
      config.error = "fps must be a whole number from 1 to 1000";
    else if (!whole(config.close) || !config.requests.every(function (r) { return whole(r.value); }))
      config.error = "close, frame and at take whole numbers of milliseconds or frames";
    if (config.error)
      config.fps = 0;
    return config;
  }

  var page = {
    config: readConfig(window.location.search),
    canvas: null,
    context: null,
    width: 640,
    height: 480,
    queue: [],
    held: {},
    active: 1,
    swallowEnterUp: false,
    statusShown: true,
    resumedAt: 0,
    stats: { presents: 0, workMs: 0, workFrames: 0, lastWorkMs: 0, maxWorkMs: 0, presentsLastSecond: 0, secondStart: 0, secondCount: 0 }
  };
  Module.zanPage = page;
  window.zanShots = {};
  window.zanDone = null;
  window.zanStats = page.stats;
  window.zanError = page.config.error || null;

  function status(text) {
    var el = document.getElementById("status");
    if (el)
      el.textContent = text;
    page.statusShown = text !== "";
  }

  page.fail = function (message) {
    window.zanError = message;
    status(message);
    console.error("frost page: " + message);
  };
  if (page.config.error)
    page.fail("page address: " + page.config.error + " (the demo runs in real time)");

  // The largest whole number of device pixels per frame pixel that fits the stage; below one
  // frame the picture is scaled down to fit, keeping its shape.
  page.fit = function () {
    var stage = document.getElementById("stage");
    if (!page.canvas || !stage)
      return;
    var ratio = window.devicePixelRatio || 1;
    var w = stage.clientWidth * ratio, h = stage.clientHeight * ratio;
    var scale = Math.floor(Math.min(w / page.width, h / page.height));
    if (scale < 1)
      scale = Math.min(w / page.width, h / page.height);
    page.canvas.style.width = (page.width * scale / ratio) + "px";
    page.canvas.style.height = (page.height * scale / ratio) + "px";
  };

  page.toggleFullScreen = function () {
    var stage = document.getElementById("stage");
    if (document.fullscreenElement)
      document.exitFullscreen();
    else if (stage && stage.requestFullscreen)
      stage.requestFullscreen().catch(function () {});
  };

  function releaseHeldKeys() {
    Object.keys(page.held).forEach(function (vk) {
      page.queue.push([BE_KEY, Number(vk), 0, 0]);
    });
    page.held = {};
  }

  // Focus and visibility together: the program holds the display while the page is shown and
  // has the focus.
  function activity() {
    var active = !document.hidden && document.hasFocus() ? 1 : 0;
    if (active === page.active)
      return;
    page.active = active;
    if (!active)
      releaseHeldKeys();
    page.queue.push([BE_ACTIVATE, 0, 0, active]);
  }

  function onKey(event) {
    var down = event.type === "keydown";
    var enter = event.code === "Enter" || event.code === "NumpadEnter";
    if (down && (event.code === "KeyF" || (enter && event.altKey))) {
      event.preventDefault();
      if (!event.repeat)
        page.toggleFullScreen();
      page.swallowEnterUp = enter;
      return;
    }
    if (!down && enter && page.swallowEnterUp) {
      page.swallowEnterUp = false;
      return;
    }
    var vk = VK[event.code];
    if (!vk)
      return;
    event.preventDefault();
    if (page.config.fps > 0 || (down && event.repeat))
      return;  // deterministic runs take their keys from the script only
    if (down)
      page.held[vk] = 1;
    else
      delete page.held[vk];
    page.queue.push([BE_KEY, vk, down ? 1 : 0, 0]);
  }

  page.open = function () {
    page.canvas = document.getElementById("screen");
    if (!page.canvas)
      return 0;
    page.context = page.canvas.getContext("2d", { alpha: false });
    if (!page.context)
      return 0;
    window.addEventListener("keydown", onKey);
    window.addEventListener("keyup", onKey);
    window.addEventListener("resize", page.fit);
    document.addEventListener("fullscreenchange", page.fit);
    if (page.config.fps === 0) {
      window.addEventListener("focus", activity);
      window.addEventListener("blur", activity);
      document.addEventListener("visibilitychange", activity);
    }
    page.fit();
    return 1;
  };

  page.setMode = function (title, width, height) {
    document.title = title;
    page.width = width;
    page.height = height;
    page.canvas.width = width;
    page.canvas.height = height;
    page.fit();
  };

  function imageOf(rgba, width, height) {
    return new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
  }

  page.show = function (rgba, width, height) {
    if (page.statusShown && !window.zanError)
      status("");
    page.context.putImageData(imageOf(rgba, width, height), 0, 0);
  };

  page.poll = function (out) {
    var e = page.queue.shift();
    if (!e)
      return 0;
    for (var i = 0; i < 4; i++)
      HEAP32[(out >> 2) + i] = e[i];
    return 1;
  };

  // Real time: the program's work since the browser last let it run is one frame's work.
  page.waitFrame = function () {
    var s = page.stats, now = performance.now();
    if (page.resumedAt) {
      s.lastWorkMs = now - page.resumedAt;
      s.workMs += s.lastWorkMs;
      s.maxWorkMs = Math.max(s.maxWorkMs, s.lastWorkMs);
      s.workFrames++;
    }
    s.presents++;
    if (now - s.secondStart >= 1000) {
      s.presentsLastSecond = s.secondCount;
      s.secondCount = 0;
      s.secondStart = now;
    }
    s.secondCount++;
    return new Promise(function (resolve) {
      requestAnimationFrame(function () {
        page.resumedAt = performance.now();
        resolve();
      });
    });
  };

  // One turn of the browser's task queue, without the delay timers add.
  var channel = new MessageChannel(), waiting = [];
  channel.port1.onmessage = function () { var r = waiting.shift(); if (r) r(); };
  page.yieldTurn = function () {
    return new Promise(function (resolve) {
      waiting.push(resolve);
      channel.port2.postMessage(0);
    });
  };

  page.expose = function (kind, value, rgba, width, height, number, time) {
    var c = document.createElement("canvas");
    c.width = width;
    c.height = height;
    c.getContext("2d").putImageData(imageOf(rgba, width, height), 0, 0);
    window.zanShots[(kind === 0 ? "frame:" : "at:") + value] =
      { number: number, time: time, png: c.toDataURL("image/png") };
  };

  page.ended = function (result, log, frames, endTime) {
    window.zanDone = { result: result, log: log, frames: frames, endTime: endTime };
    if (!window.zanError)
      status(result ? "The program has ended. Reload the page to run it again."
                    : "The program could not start: " + log.trim().split("\n").pop());
  };

  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.error(text); };
})();
