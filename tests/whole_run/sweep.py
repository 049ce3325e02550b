"""The sweep: every window, control, menu item, access key and clipboard path of Ixoran in a real X window.

One table of rows (window, control, action) is driven by one loop. Each row may first bring the clipboard into a
state (nobody owns it; another X client, xclip, owns text; it owns a picture only; a marker that a copy must
replace), act like a candidate (click, key, type, right-click menu, middle-click, drop from another X client) and
then check what must hold: the program still runs, the windows that must open or close did and no other window is
left open, a text box holds what was typed and pasted (read back through the PRIMARY selection after Ctrl+A), the
clipboard holds what was copied, a control that must show something changed its pixels and one that must do
nothing did not, and the autosaves, the report and the settings file hold what was typed and chosen.

A failing row is noted with its step and the run goes on. When the program has ended (a crash), the sweep starts it
again from the road's start, replays the rows the road needs to come back (marked `road`), and goes on with the
next row, so that one run lists everything it finds.
"""

import collections
import ctypes
import dataclasses
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import time
import zlib

wr = None  # the whole_run module, handed over by run_sweep


# --- a few Xlib calls --------------------------------------------------------------------------------------

class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


class _Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class Xlib:
    """Who owns a selection, the shown windows of a process, a window's pixels, and the close request a window
    manager's close box sends."""

    def __init__(self, display):
        lib = ctypes.cdll.LoadLibrary("libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XGetSelectionOwner.restype = ctypes.c_ulong
        lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XGetImage.restype = ctypes.c_void_p
        lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_Attributes)]
        lib.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                           ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                           ctypes.POINTER(ctypes.c_void_p)]
        lib.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        # A window may go away between listing and asking: ignore X errors instead of ending the run.
        self._ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        lib.XSetErrorHandler(ctypes.cast(self._ignore_errors, ctypes.c_void_p))
        self.lib = lib
        self.d = lib.XOpenDisplay(display.encode())
        if not self.d:
            raise wr.RunFailed("cannot open the display %s" % display)
        self.root = lib.XDefaultRootWindow(self.d)

    # Keyboard and pointer through the XTEST extension, as xdotool does, without a process per key.
    MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}

    def _xtest(self):
        if not hasattr(self, "tst"):
            tst = ctypes.cdll.LoadLibrary("libXtst.so.6")
            tst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
            tst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
            tst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                 ctypes.c_ulong]
            self.lib.XStringToKeysym.restype = ctypes.c_ulong
            self.lib.XStringToKeysym.argtypes = [ctypes.c_char_p]
            self.lib.XKeysymToKeycode.restype = ctypes.c_ubyte
            self.lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
            self.lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
            self.tst = tst
        return self.tst

    def keycode(self, name):
        code = self.lib.XKeysymToKeycode(self.d, self.lib.XStringToKeysym(self.MODIFIERS.get(name, name).encode()))
        if not code:
            raise wr.RunFailed("no key for %r" % name)
        return code

    def key(self, combination):
        """A combination such as ctrl+v, shift+Insert or alt+s: pressed in order, released in reverse."""
        tst = self._xtest()
        codes = [self.keycode(name) for name in combination.split("+")]
        # With small gaps, as a hand would: a menu bar tells Alt held with a letter from Alt pressed alone.
        for code in codes:
            tst.XTestFakeKeyEvent(self.d, code, 1, 0)
            self.lib.XSync(self.d, 0)
            time.sleep(0.012)
        for code in reversed(codes):
            tst.XTestFakeKeyEvent(self.d, code, 0, 0)
            self.lib.XSync(self.d, 0)
            time.sleep(0.012)

    def move(self, x, y):
        self._xtest().XTestFakeMotionEvent(self.d, -1, int(x), int(y), 0)
        self.lib.XSync(self.d, 0)

    def button(self, button, down):
        self._xtest().XTestFakeButtonEvent(self.d, button, 1 if down else 0, 0)
        self.lib.XSync(self.d, 0)

    def atom(self, name):
        return self.lib.XInternAtom(self.d, name.encode(), 0)

    def owner(self, selection):
        return self.lib.XGetSelectionOwner(self.d, self.atom(selection))

    def property(self, window, name, kind):
        actual, fmt, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if self.lib.XGetWindowProperty(self.d, window, self.atom(name), 0, 1024, 0, self.atom(kind),
                                       ctypes.byref(actual), ctypes.byref(fmt), ctypes.byref(count),
                                       ctypes.byref(after), ctypes.byref(data)) != 0 or not data.value:
            return None
        try:
            if fmt.value == 32:
                return ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value else None
            return ctypes.string_at(data, count.value)
        finally:
            self.lib.XFree(data)

    def shown_windows(self, pid):
        """The mapped top-level windows of process `pid`: id -> (title, x, y, width, height)."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.lib.XQueryTree(self.d, self.root, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)):
            return {}
        ids = [children[i] for i in range(count.value)]
        if children:
            self.lib.XFree(children)
        found = {}
        for window in ids:
            attributes = _Attributes()
            if not self.lib.XGetWindowAttributes(self.d, window, ctypes.byref(attributes)):
                continue
            if attributes.map_state != 2 or self.property(window, "_NET_WM_PID", "CARDINAL") != pid:
                continue
            name = self.property(window, "_NET_WM_NAME", "UTF8_STRING") or b""
            found[str(window)] = (name.decode("utf-8", "replace"), attributes.x, attributes.y, attributes.width,
                                  attributes.height)
        return found

    def pixels(self, x, y, width, height):
        image = self.lib.XGetImage(self.d, self.root, x, y, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return b""
        data = ctypes.c_void_p.from_address(image + 16).value
        per_line = ctypes.c_int.from_address(image + 44).value
        result = ctypes.string_at(data, per_line * height)
        self.lib.XFree(data)
        self.lib.XFree(image)
        return result

    def ask_to_close(self, window_id):
        event = _Event()
        event.client.type = 33  # ClientMessage
        event.client.window = int(window_id)
        event.client.message_type = self.atom("WM_PROTOCOLS")
        event.client.format = 32
        event.client.l[0] = self.atom("WM_DELETE_WINDOW")
        self.lib.XSendEvent(self.d, int(window_id), 0, 0, ctypes.byref(event))
        self.lib.XFlush(self.d)

    def close(self):
        if self.d:
            self.lib.XCloseDisplay(self.d)
            self.d = None


def tiny_png():
    """An 8x8 red PNG: the picture that another client offers as the only clipboard data."""
    raw = b"".join(b"\0" + b"\xff\0\0" * 8 for _ in range(8))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# --- the table ---------------------------------------------------------------------------------------------

@dataclasses.dataclass
class Row:
    window: str  # key of the window the row acts on
    control: str  # the control's name in that window ("" for the window itself)
    action: str  # what the candidate does; see Sweep.act
    arg: object = None
    clip: str = None  # clipboard state before the action: none, text, image, marker
    prepare: str = None  # for a text box: empty, fill, select
    effect: str = None  # what the box holds afterwards: insert, none, clear, restore, type, unknown, sync
    opens: str = None  # title of a window that must open
    closes: str = None  # key of a window that must close
    ends: bool = False  # the program must end with status 0
    changes: str = None  # spot whose pixels must change
    same: str = None  # spot whose pixels must stay as they were
    clipboard: str = None  # afterwards the clipboard holds: box (the box's text before), marker (nothing copied)
    drop: str = None  # what the other client's drag must report: copy or none
    check: object = None  # a check of files: (kind, argument)
    road: bool = False  # needed to reach the rows after it: replayed after a restart

    def name(self):
        parts = [self.window, self.control or "-", self.action]
        if self.arg is not None and not isinstance(self.arg, (list, tuple)):
            parts.append(repr(self.arg) if self.action == "type" else str(self.arg))
        elif isinstance(self.arg, (list, tuple)):
            parts.append("+".join(str(a) for a in self.arg))
        if self.clip:
            parts.append("[clipboard %s]" % self.clip)
        return " ".join(parts)


# Text boxes: kind and the text the other client offers for them.
LINE, MULTI, READONLY = "line", "multi", "readonly"
OUTSIDE = {LINE: "47", MULTI: " (pasted)\nfrom outside.", READONLY: "47"}
DROPPED = "58"
DOUBLE_CLICK_TIME = 0.5  # seconds; Qt's double-click interval is 400 ms
# Pixels: two presses this near each other within the interval are a double-click to Qt, also when the window
# under them changed in between (Proceed on pro1 and on pro2 lie 1 pixel apart).
DOUBLE_CLICK_DISTANCE = 6
MARKER = "clipboard-marker"

ICON = (45, 40)
WIDE = (162, 30)
DISMISS = (67, 43)
EDIT = (67, 43)
PANEL = (165, 480)


def spots():
    """Every control the sweep uses, in pixels within its window's client area."""
    t, f, b, Spot = wr.twips, wr.face, wr.box, wr.Spot
    fi, fa, f1 = (120, 120), (2880, 120), (120, 2160)
    writing = lambda tin, top: {  # noqa: E731
        "tin": t(*tin), "cut": f(8310, top, EDIT), "paste": f(8310, top + 720, EDIT),
        "undo": f(8310, top + 1440, EDIT), "tquit": f(170, 6590, ICON), "squit": f(870, 6590, ICON),
        "stime": f(1580, 6590, ICON), "wordc": f(8055, 6585, ICON), "help": f(8760, 6585, ICON),
        "timing": t(75, 75, 1215, 210), "wordshow": t(7875, 90, 1575, 210), "panel": t(1425, 2400, 6000, 1800,
                                                                                       PANEL),
        "Image1": f(1425, 5445, WIDE, PANEL), "Image2": f(5325, 5445, WIDE, PANEL),
        "Image3": f(5325, 5445, WIDE, PANEL), "Image4": f(3375, 5445, WIDE, PANEL)}
    scroll = lambda left, top, width, height: {  # noqa: E731
        "scroll_up": Spot(wr.px(left), wr.px(top), wr.px(width), 16),
        "scroll_down": Spot(wr.px(left), wr.px(top) + wr.px(height) - 16, wr.px(width), 16),
        "scroll_track": Spot(wr.px(left), wr.px(top) + wr.px(height) - 60, wr.px(width), 20)}
    return {
        "Form1": {"seti1": b(650, 360, 1095, 255, fi), "iss": t(1800, 360, 495, 285, fi),
                  "seti2": b(650, 720, 1095, 255, fi), "setis": b(1800, 720, 735, 255, fi),
                  "iskip": b(650, 1080, 1215, 255, fi), "its": t(720, 1560, 495, 285, fi),
                  "seta1": b(650, 360, 1095, 255, fa), "arg": t(1800, 360, 495, 285, fa),
                  "seta2": b(650, 720, 1095, 255, fa), "askip": b(650, 1080, 1455, 255, fa),
                  "ats": t(720, 1560, 495, 285, fa), "op_count": b(240, 360, 1815, 255, f1),
                  "op_quick": b(2160, 360, 1215, 255, f1), "op_full": b(3960, 360, 1335, 255, f1),
                  "start": t(2040, 3120, 1575, 375), "empty": Spot(2, 235, 1, 1),
                  "menubar": Spot(0, -18, 260, 16)},
        "adv": {"aset1": b(240, 360, 2175, 255, (120, 120)), "aset2": b(240, 720, 2055, 255, (120, 120)),
                "aset3": b(240, 1080, 2175, 255, (120, 120)), "op1": b(240, 1800, 975, 255, (120, 120)),
                "op2": b(1440, 1800, 975, 255, (120, 120)), "ok": t(360, 2400, 975, 375),
                "canc": t(1560, 2400, 975, 375)},
        "about": {"Label1": t(240, 165, 4575, 495), "Image1": t(240, 600, 1500, 900),
                  "Label3": t(1800, 720, 2895, 375), "Label4": t(2400, 1440, 1335, 255),
                  "Label5": t(3840, 1440, 855, 255), "Label6": t(240, 1440, 2175, 255),
                  "background": Spot(4, 70, 1, 1)},
        "topedit": {"tnum": t(1320, 240, 495, 285), "ifl": t(2640, 240, 375, 285), "op1": b(3720, 240, 975, 255, (0, 0)),
                    "op2": b(4680, 240, 1335, 255, (0, 0)), "ttm": t(120, 600, 4575, 2535),
                    "tlist": t(4800, 600, 1095, 2985), "item1": Spot(wr.px(4800) + 4, wr.px(600) + 2, 40, 12),
                    "modi": t(120, 3200, 1095, 375), "search": t(3600, 3200, 1095, 375)},
        # The input box of Search: measured on the screen (the dialog lays itself out).
        "search": {"input": Spot(11, 32, 178, 20), "ok": Spot(23, 59, 80, 23), "cancel": Spot(109, 59, 80, 23)},
        "pro1": dict(scroll(8010, 800, 270, 5680), label=t(5980, 540, 2175, 245),
                     dismiss=f(8410, 1930, DISMISS), retdir=f(1850, 2490, WIDE, (1500, 1440)),
                     box=t(1500, 1440, 6240, 3090), proceed=f(3360, 5430, WIDE, (180, 480))),
        "pro2": dict(scroll(9100, 1170, 255, 4695), label=t(7060, 920, 2175, 240), proceed=f(3540, 5930, WIDE)),
        "pro3": {"st1": t(2160, 6320, 1120, 360), "st2": t(4970, 6320, 1120, 360),
                 "yes": t(2160, 5280, 1120, 340, (15, 300)), "no": t(4965, 5280, 1120, 340, (15, 300)),
                 "panel": t(330, 2160, 5000, 255, (15, 300))},
        "pro4": writing((340, 2600, 7920, 3840), 2670),
        "pro6": dict(scroll(8020, 810, 255, 5670), label=t(5980, 540, 2175, 245),
                     dismiss=f(8410, 1940, DISMISS), retdir=f(1850, 2490, WIDE, (1550, 1440)),
                     box=t(1550, 1440, 6240, 3090), tquit=f(160, 6590, ICON), squit=f(870, 6585, ICON),
                     stime=f(1580, 6590, ICON), help=f(8760, 6585, ICON), timing=t(75, 75, 1125, 210),
                     panel=t(1425, 1900, 6000, 1800, PANEL), Image1=f(1425, 5445, WIDE, PANEL),
                     Image3=f(5325, 5445, WIDE, PANEL)),
        "pro7": writing((340, 4310, 7920, 2160), 4350),
        "over": {"res": t(0, 0, 7920, 5295), "copall": t(120, 5400, 1575, 375), "save": t(1800, 5400, 1575, 375),
                 "quit": t(5280, 5400, 1215, 375), "back": t(6600, 5400, 1215, 375)},
    }


# Windows by key: the title they carry and their size when it tells them apart.
TITLES = {"Form1": "Ixoran", "adv": "Advanced Options", "about": "About IXO", "topedit": "Topic Editor",
          "search": "Topic Search", "pro1": "IXO", "pro2": "IXO", "pro3": "IXO", "pro4": "IXO", "pro6": "IXO",
          "pro7": "IXO", "over": "Test Review", "message": None}

BOXES = {("Form1", "iss"): LINE, ("Form1", "its"): LINE, ("Form1", "arg"): LINE, ("Form1", "ats"): LINE,
         ("topedit", "tnum"): READONLY, ("topedit", "ifl"): LINE, ("topedit", "ttm"): MULTI,
         ("search", "input"): LINE, ("pro4", "tin"): MULTI, ("pro7", "tin"): MULTI, ("over", "res"): MULTI}

PASTE_KEYS = ("ctrl+v", "shift+Insert")
COPY_KEYS = ("ctrl+c", "ctrl+Insert")
CUT_KEYS = ("ctrl+x", "shift+Delete")


def short_clipboard_rows(window, control):
    """The paths that read the clipboard, for a box that is the twin of one swept in full."""
    return [row for row in clipboard_rows(window, control)
            if row.clip in ("none", "text") and row.action in ("keys", "menu", "middle", "exitpaste")
            and (row.action != "keys" or row.arg in PASTE_KEYS)] + [
        Row(window, control, "drop", "text", prepare="empty", effect="drop", drop="copy")]


def clipboard_rows(window, control, guarded=False):
    """Every clipboard path of one text box, in every clipboard state.

    `guarded`: an essay box with Enable Hot Keys and Enable Right-Click Menu off: the keys, the right-click menu,
    middle-click and drops must do nothing there, while the screen's Cut, Paste and Undo buttons still work.

    The essay box (`tin`) takes nothing from outside the test: every way of pasting inserts what was last cut or
    copied in the test's essay boxes (effect "own"), whatever the clipboard holds, and it takes no drops."""
    kind = BOXES[(window, control)]
    rows = []
    line = kind in (LINE, READONLY)
    editable = kind != READONLY
    R = lambda action, arg=None, **kw: Row(window, control, action, arg, **kw)  # noqa: E731
    paste_prep = "empty" if kind == LINE else None
    writing = control == "tin"
    took = "none" if not editable or guarded else "own" if writing else "insert"
    for state in ("none", "text", "image"):
        gets = took if state == "text" or writing else "none"
        for keys in PASTE_KEYS:
            rows.append(R("keys", keys, clip=state, prepare=paste_prep, effect=gets))
        if guarded:
            rows.append(R("rclick", None, clip=state, effect="none"))
        else:
            rows.append(R("menu", "p", clip=state, prepare=paste_prep, effect=gets))
            rows.append(R("menumouse", "Paste", clip=state, prepare=paste_prep, effect=gets))
        rows.append(R("middle", None, clip=state, prepare=paste_prep, effect=gets))
        if writing:
            rows.append(R("click", "paste", clip=state, effect="own"))
    # The other client owns text for the first paste and is gone before the second.
    for how in (["keys", "ctrl+v"], ["menu", "p"], ["click", "paste"]):
        if (how[0] == "menu" and guarded) or (how[0] == "click" and not writing):
            continue
        gets = "own" if how[0] == "click" else took
        rows.append(R("exitpaste", how, clip="text", prepare=paste_prep, effect=gets))
    # Copies and cuts of the whole text; a cut is taken back with Undo so that the text stays.
    copy_ok = not guarded
    cut_ok = editable and not guarded
    fill = "fill" if kind == LINE else "select"
    for keys in COPY_KEYS:
        rows.append(R("keys", keys, clip="marker", prepare=fill, effect="none",
                      clipboard="box" if copy_ok else "marker"))
    for keys in CUT_KEYS:
        rows.append(R("keys", keys, clip="marker", prepare=fill, effect="clear" if cut_ok else "none",
                      clipboard="box" if cut_ok else "marker"))
        if cut_ok and not line:
            rows.append(R("keys", "ctrl+z", effect="restore"))
    if not guarded:
        rows.append(R("menu", "c", clip="marker", prepare=fill, effect="none", clipboard="box"))
        rows.append(R("menu", "t", clip="marker", prepare=fill, effect="clear" if cut_ok else "none",
                      clipboard="box" if cut_ok else "marker"))
        if cut_ok and not line:
            rows.append(R("menu", "u", effect="restore"))
        if editable:
            # Undo and Redo from the menu: Redo brings back what Undo took.
            rows.append(R("menu", "u", effect="unknown"))
            rows.append(R("menu", "r", effect="restore"))
        rows.append(R("menumouse", "Select All", effect="none"))
        rows.append(R("menumouse", "Delete", prepare=fill, effect="clear" if editable else "none"))
        if editable and not line:
            rows.append(R("keys", "ctrl+z", effect="restore"))
    if writing:
        rows.append(R("click", "cut", clip="marker", prepare="select", effect="clear", clipboard="box"))
        rows.append(R("click", "undo", effect="restore"))
    dropped = editable and not guarded and not writing
    rows.append(R("drop", "text", prepare=paste_prep, effect="drop" if dropped else "none",
                  drop="copy" if dropped else "none"))
    rows.append(R("drop", "image", prepare=paste_prep, effect="none", drop="none"))
    return rows


def conf_fields(**fields):
    return ("conf", fields)


ISSUE_ESSAY = ("Technology shapes the questions we ask as much as the answers we find.\n"
               "A calculator frees the mind from sums; it does not tell the mind which sums matter.")
ARGUMENT_ESSAY = "The argument assumes that one town's experience holds for every town, which it does not show."
GUARDED_ESSAY = "With the guard on, only the screen's own buttons cut and paste."
TIMEOUT_ESSAY = "Cut short by the clock."


def menus_by_keys():
    """The menus of the main window by their access keys: each opens and closes again with Escape."""
    return [Row("Form1", name, "mtitle", keys) for name, keys in
            (("m_file", "alt+a"), ("m_edit", "alt+t"), ("m_set", "alt+s"), ("m_help", "alt+h"))] + [
        Row("Form1", "m_s_lan", "mkeys", ["alt+s", "l"])]


def road_a():
    """Hot keys and the right-click menu on (set in Advanced Options), the whole road through every screen."""
    R = Row
    rows = menus_by_keys()
    rows += [
        # Languages, by keys and by the mouse; the captions of the menu bar change each time.
        R("Form1", "m_s_lan_c", "mkeys", ["alt+s", "l", "c"], changes="menubar"),
        R("Form1", "m_s_lan_e", "mkeys", ["alt+s", "l", "e"], changes="menubar"),
        R("Form1", "m_s_lan_c", "mmouse", ("m_set", 0, 0), changes="menubar"),
        R("Form1", "m_s_lan_e", "mmouse", ("m_set", 0, 1), changes="menubar"),
        # About: by keys and by the mouse; the labels that close it and those that do not.
        R("Form1", "m_h_about", "mkeys", ["alt+h", "a"], opens="about"),
        R("about", "Label4", "click", same="Label4"),
        R("about", "Label5", "click", same="Label5"),
        R("about", "Label6", "click", same="Label6"),
        R("about", "Label1", "click", closes="about"),
        R("Form1", "m_h_about", "mmouse", ("m_help", 1), opens="about"),
        R("about", "Image1", "click", closes="about"),
        R("Form1", "m_h_about", "mkeys", ["alt+h", "a"], opens="about"),
        R("about", "Label3", "click", closes="about"),
        R("Form1", "m_h_about", "mkeys", ["alt+h", "a"], opens="about"),
        R("about", "background", "click", closes="about"),
        R("Form1", "m_h_about", "mkeys", ["alt+h", "a"], opens="about"),
        R("about", "", "close", closes="about"),
        R("Form1", "m_h_about", "mkeys", ["alt+h", "a"], opens="about"),
        R("about", "", "keys", "Escape", closes="about"),
        # The homepage opens manual.html in the browser (a stand-in that notes the address).
        R("Form1", "m_h_home", "mkeys", ["alt+h", "w"], check=("browser", 1)),
        R("Form1", "m_h_home", "mmouse", ("m_help", 0), check=("browser", 2)),
        # Default: No changes nothing, Yes restores.
        R("Form1", "m_s_def", "mmouse", ("m_set", 3), opens="message:Settings"),
        R("message", "", "keys", "alt+n", closes="message"),
        R("Form1", "m_s_def", "mkeys", ["alt+s", "d"], opens="message:Settings", road=True),
        R("message", "", "keys", "alt+y", closes="message", road=True),  # Safe Mode on
        # START and F2 with the Issue topic box empty: the message, nothing opens.
        R("Form1", "start", "click", opens="message:Error"),
        R("message", "", "keys", "Return", closes="message"),
        R("Form1", "", "keys", "F2", opens="message:Error"),
        R("message", "", "keys", "Return", closes="message"),
        R("Form1", "m_f_start", "mkeys", ["alt+a", "s"], opens="message:Error"),
        R("message", "", "keys", "space", closes="message"),
        R("Form1", "m_f_start", "mmouse", ("m_file", 0), opens="message:Error"),
        R("message", "", "keys", "Escape", closes="message"),
        # The option buttons and check boxes of the main window.
        R("Form1", "seti2", "click", changes="iss"),
        R("Form1", "setis", "click", changes="setis"),
        R("Form1", "setis", "click", changes="setis"),
        R("Form1", "seti1", "click", changes="iss"),
        R("Form1", "seta2", "click", changes="arg"),
        R("Form1", "seta1", "click", changes="arg"),
        R("Form1", "iskip", "click", changes="its"),
        R("Form1", "askip", "click", changes="its"),  # clears Skip Issue: the Issue timing comes back
        R("Form1", "askip", "click", changes="ats"),
        R("Form1", "op_full", "click", changes="op_full"),
        R("Form1", "op_full", "click", changes="op_full"),
        R("Form1", "op_quick", "click", changes="op_quick"),
        R("Form1", "op_quick", "click", changes="op_quick"),
        # Advanced Options: Cancel, the close box and Escape change nothing; OK stores the boxes.
        R("Form1", "m_s_ad", "mkeys", ["alt+s", "a"], opens="adv"),
        R("adv", "aset1", "click", changes="aset1"),
        R("adv", "aset2", "click", changes="aset2"),
        R("adv", "aset3", "click", changes="aset3"),
        R("adv", "op2", "click", changes="op2"),
        R("adv", "op1", "click", changes="op1"),
        R("adv", "canc", "click", closes="adv", check=("conf-absent", None)),
        R("Form1", "m_s_ad", "mmouse", ("m_set", 2), opens="adv"),
        R("adv", "aset1", "click", changes="aset1"),
        R("adv", "", "close", closes="adv", check=("conf-absent", None)),
        R("Form1", "m_s_ad", "mkeys", ["alt+s", "a"], opens="adv"),
        R("adv", "", "keys", "Escape", closes="adv", check=("conf-absent", None)),
        R("Form1", "m_s_ad", "mkeys", ["alt+s", "a"], opens="adv", road=True),
        R("adv", "aset1", "click", changes="aset1", road=True),
        R("adv", "aset2", "click", changes="aset2", road=True),
        R("adv", "op1", "click", road=True),
        R("adv", "ok", "click", closes="adv", road=True,
          check=conf_fields(RightClickMenu=-1, HotKeys=-1, SafeMode=-1, ShowWordsAuto=0)),
        # The Topic Editor.
        R("Form1", "m_e_pool", "mkeys", ["alt+t", "e"], opens="topedit"),
        R("topedit", "modi", "click", opens="message:Error"),
        R("message", "", "keys", "Return", closes="message"),
        R("topedit", "op2", "click", changes="ifl"),
        R("topedit", "op1", "click", changes="ifl"),
    ]
    for control in ("ttm", "tnum", "ifl"):
        rows.append(R("topedit", "item1", "click", effect="sync"))  # topic 1 in the boxes
        rows += clipboard_rows("topedit", control)
    rows += [
        R("topedit", "item1", "click", effect="sync"),
        R("topedit", "ifl", "type", "3", prepare="empty", effect="type"),
        R("topedit", "ttm", "type", " Edited.", effect="type"),
        R("topedit", "modi", "click", check=("topic", 1)),
        R("topedit", "search", "click", opens="search"),
    ]
    rows += clipboard_rows("search", "input")
    rows += [
        R("search", "input", "type", "art", prepare="empty", effect="type"),
        R("search", "", "keys", "Return", closes="search", changes="topedit:tlist"),
        R("topedit", "search", "click", opens="search"),
        R("search", "input", "type", "zzqqzz", prepare="empty", effect="type"),
        R("search", "ok", "click", closes="search", opens="message:Topic Search"),
        R("message", "", "keys", "Return", closes="message"),
        R("topedit", "search", "click", opens="search"),
        R("search", "", "keys", "Escape", closes="search"),
        R("topedit", "search", "click", opens="search"),
        R("search", "cancel", "click", closes="search"),
        R("topedit", "op1", "click", changes="tlist"),
        R("topedit", "", "close", closes="topedit"),
        R("Form1", "m_e_pool", "mmouse", ("m_edit", 0), opens="topedit"),
        R("topedit", "", "close", closes="topedit"),
    ]
    rows += clipboard_rows("Form1", "iss")
    for control in ("its", "arg", "ats"):  # the same kind of box as iss
        rows += short_clipboard_rows("Form1", control)
    rows += [
        # Issue topic 12 by number, Argument topic 34, ten minutes each, Word Count (Manual).
        R("Form1", "iss", "type", "12", prepare="empty", effect="type", road=True),
        R("Form1", "arg", "type", "34", prepare="empty", effect="type", road=True),
        R("Form1", "its", "type", "10", prepare="empty", effect="type", road=True),
        R("Form1", "ats", "type", "10", prepare="empty", effect="type", road=True),
        R("Form1", "op_count", "click", changes="op_count", road=True),
        R("Form1", "", "keys", "F2", opens="pro1", closes="Form1", road=True),
        # General directions.
        R("pro1", "scroll_down", "click", changes="label"),
        R("pro1", "scroll_up", "click", changes="label"),
        R("pro1", "scroll_track", "click", changes="label"),
        R("pro1", "dismiss", "click", changes="box", road=True),  # More Directions
        R("pro1", "retdir", "click", changes="box", road=True),
        R("pro1", "dismiss", "click", changes="box", road=True),  # the finish panel
        R("pro1", "proceed", "click", opens="pro2", closes="pro1", road=True),
        R("pro2", "scroll_down", "click", changes="label"),
        R("pro2", "scroll_up", "click", changes="label"),
        R("pro2", "scroll_track", "click", changes="label"),
        R("pro2", "proceed", "click", opens="pro3", closes="pro2", road=True),
        R("pro3", "st2", "click", changes="panel"),
        R("pro3", "no", "click", changes="panel"),
        R("pro3", "st1", "click", changes="panel", road=True),
        R("pro3", "yes", "click", opens="pro4", closes="pro3", road=True),
    ]
    rows += writing_rows("pro4", ISSUE_ESSAY)
    rows += [
        R("pro4", "", "wait", "autosave1.txt", check=("draft-history", "pro4")),
        R("pro4", "squit", "click", changes="panel", road=True),
        R("pro4", "Image2", "click", changes="panel", road=True, check=("draft", "pro4")),
        R("pro4", "wordshow", "click", same="wordshow"),  # "Information" stays
        R("pro4", "Image4", "click", opens="pro6", closes="pro4", road=True),
        R("pro6", "scroll_down", "click", changes="label"),
        R("pro6", "scroll_up", "click", changes="label"),
        R("pro6", "stime", "click", changes="timing"),
        R("pro6", "stime", "click", changes="timing"),
        R("pro6", "squit", "click", same="panel"),
        R("pro6", "help", "click", same="panel"),
        R("pro6", "tquit", "click", changes="panel"),
        R("pro6", "Image1", "click", changes="panel"),
        R("pro6", "dismiss", "click", changes="box", road=True),
        R("pro6", "retdir", "click", changes="box", road=True),
        R("pro6", "dismiss", "click", opens="pro7", closes="pro6", road=True),
    ]
    rows += writing_rows("pro7", ARGUMENT_ESSAY)
    rows += [
        R("pro7", "squit", "click", changes="panel", road=True),
        R("pro7", "Image2", "click", changes="panel", road=True, check=("draft", "pro7")),
        R("pro7", "Image4", "click", changes="panel", road=True),  # You have completed this test.
        R("pro7", "Image4", "click", opens="over", closes="pro7", road=True),
        R("over", "res", "read", effect="sync", check=("report-box", None)),
        R("over", "save", "click", opens="message:IXO", check=("report-file", None), road=True),
        R("message", "", "keys", "Return", closes="message", road=True),
        R("over", "save", "click", opens="message:IXO"),  # File already exist, overwrite?
        R("message", "", "keys", "Return", closes="message", check=("report-file", None)),  # No
        R("over", "copall", "click", clip="marker", clipboard="box"),
    ]
    rows += clipboard_rows("over", "res")
    rows += [
        R("over", "save", "click", opens="message:IXO"),
        R("message", "", "keys", "alt+y", opens="message:IXO", closes="message"),  # File saved to
        R("message", "", "keys", "Return", closes="message", check=("report-file", "box")),
        R("over", "back", "click", opens="Form1", closes="over"),
        # Back in a new main window after a test: the writing screens emptied the clipboard in this process.
        R("Form1", "iss", "keys", "ctrl+v", clip="none", prepare="empty", effect="none"),
        R("Form1", "iss", "menu", "p", clip="none", prepare="empty", effect="none"),
        R("Form1", "iss", "middle", clip="none", prepare="empty", effect="none"),
        R("Form1", "iss", "keys", "ctrl+v", clip="text", prepare="empty", effect="insert"),
        R("Form1", "m_f_quit", "mkeys", ["alt+a", "q"], ends=True,
          check=conf_fields(RightClickMenu=-1, HotKeys=-1, SafeMode=-1, WordCount=-1, IssueMinutes=10,
                            ArgumentMinutes=10)),
    ]
    return rows


def writing_rows(screen, essay, guarded=False):
    """A writing screen: the essay typed, the toolbar, the panels and every clipboard path of the essay box."""
    R = Row
    rows = [R(screen, "tin", "type", essay, effect="type", road=True)]
    if not guarded:
        rows += [
            R(screen, "stime", "click", changes="timing"),
            R(screen, "stime", "click", changes="timing"),
            R(screen, "wordc", "click", changes="wordshow"),
            R(screen, "wordshow", "click", changes="wordshow"),
            R(screen, "help", "click", same="help"),
            R(screen, "tquit", "click", changes="panel"),
            R(screen, "Image1", "click", changes="panel"),
            R(screen, "squit", "click", changes="panel"),
            R(screen, "Image1", "click", changes="panel"),
        ]
    rows += clipboard_rows(screen, "tin", guarded)
    rows += [R(screen, "tin", "type", "\nThe end.", effect="type", road=True)]
    return rows


def road_b():
    """The guard on (both options cleared in Advanced Options), Quick Start, Section 2 runs out of time."""
    R = Row
    rows = [
        R("Form1", "m_s_ad", "mkeys", ["alt+s", "a"], opens="adv", road=True),
        R("adv", "aset1", "click", changes="aset1", road=True),
        R("adv", "aset2", "click", changes="aset2", road=True),
        R("adv", "op2", "click", changes="op2", road=True),  # Auto word count
        R("adv", "ok", "click", closes="adv", road=True,
          check=conf_fields(RightClickMenu=0, HotKeys=0, SafeMode=-1, ShowWordsAuto=-1)),
        R("Form1", "iss", "type", "12", prepare="empty", effect="type", road=True),
        R("Form1", "arg", "type", "34", prepare="empty", effect="type", road=True),
        R("Form1", "its", "type", "10", prepare="empty", effect="type", road=True),
        R("Form1", "ats", "type", "1", prepare="empty", effect="type", road=True),
        R("Form1", "op_quick", "click", changes="op_quick", road=True),
        R("Form1", "start", "click", opens="pro4", closes="Form1", road=True),
    ]
    rows += writing_rows("pro4", GUARDED_ESSAY, guarded=True)
    rows += [
        R("pro4", "squit", "click", changes="panel", road=True),
        R("pro4", "Image2", "click", changes="panel", road=True, check=("draft", "pro4")),
        R("pro4", "Image4", "click", opens="pro7", closes="pro4", road=True),
        R("pro7", "tin", "type", TIMEOUT_ESSAY, effect="type", road=True),
        R("pro7", "", "wait", "autosave2.txt", road=True, check=("draft", "pro7")),  # Time Has Expired
        R("pro7", "Image4", "click", changes="panel", road=True),  # End of Section
        R("pro7", "Image4", "click", changes="panel", road=True),  # You have completed this test.
        R("pro7", "Image4", "click", opens="over", closes="pro7", road=True),
        R("over", "res", "read", effect="sync", check=("report-box", "time-out")),
        R("over", "quit", "click", ends=True),
    ]
    return rows


def road_c():
    """Skip Issue: Quit Test on the Section 2 directions; an empty report; the Test Review's close box."""
    R = Row
    return [
        R("Form1", "iskip", "click", changes="its", road=True),
        R("Form1", "arg", "type", "5", prepare="empty", effect="type", road=True),
        R("Form1", "start", "click", opens="pro6", closes="Form1", road=True),
        R("pro6", "tquit", "click", changes="panel", road=True),
        R("pro6", "Image3", "click", opens="over", closes="pro6", road=True),
        R("over", "save", "click", opens="message:IXO"),  # Text empty
        R("message", "", "keys", "Return", closes="message"),
        R("over", "", "close", ends=True),
    ]


def road_d():
    """Random Issue topics with Quick Start: the topic selection, Quit Test on the writing screen, Return, and
    the main window's close box."""
    R = Row
    return [
        R("Form1", "seti2", "click", changes="iss", road=True),
        R("Form1", "arg", "type", "7", prepare="empty", effect="type", road=True),
        R("Form1", "op_quick", "click", changes="op_quick", road=True),
        R("Form1", "start", "click", opens="pro3", closes="Form1", road=True),
        R("pro3", "st2", "click", changes="panel", road=True),
        R("pro3", "yes", "click", opens="pro4", closes="pro3", road=True),
        R("pro4", "tin", "type", "Quit after one line.", effect="type", road=True),
        R("pro4", "tquit", "click", changes="panel", road=True),
        R("pro4", "Image3", "click", opens="over", closes="pro4", road=True, check=("draft", "pro4")),
        R("over", "back", "click", opens="Form1", closes="over", road=True),
        R("Form1", "", "close", ends=True, check=conf_fields(IssueRandom=-1, QuickStart=-1)),
    ]


def road_e():
    """Quit from the IXO menu by the mouse."""
    return [Row("Form1", "m_f_quit", "mmouse", ("m_file", 1), ends=True)]


# The roads: the settings file each starts from (None: none), its rows.
# What road A leaves in conf.dat: both sections 10 minutes, Word Count (Manual), right-click menu, hot keys and
# Safe Mode on.
ROAD_A_END = [0, 0, 0, 0, 10, 10, 0, 0, -1, 0, 0, -1, -1, -1, 0]
ROADS = [("A", None, road_a), ("B", ROAD_A_END, road_b), ("C", None, road_c), ("D", None, road_d),
         ("E", None, road_e)]

SETTINGS_NAMES = ["Language", "Spare", "IssueRandom", "ArgumentRandom", "IssueMinutes", "ArgumentMinutes",
                  "IssueSort", "SkipSection", "WordCount", "QuickStart", "FullScreen", "RightClickMenu", "HotKeys",
                  "SafeMode", "ShowWordsAuto"]


# About how long a row takes, in the time of an ordinary row, where it takes much longer: a wait for a section to
# run out is a minute of the clock. Only for sharing the rows among parallel runs.
ROW_SECONDS = {"wait": 80}


# --- the loop ----------------------------------------------------------------------------------------------

class Finding(Exception):
    pass


class Sweep:
    def __init__(self, s):
        self.s = s
        self.spots = spots()
        self.failures = []  # (road, step number, step, message)
        self.notes = []
        self.xlib = None
        self.owners = collections.defaultdict(list)  # selection -> xclip processes
        self.owner_window = {}  # selection -> the window of our xclip that owns it
        self.drag = {}
        self.open = {}  # window key -> Window
        self.menu_x = {}  # menu title -> x of its popup within the main window
        self.menu_geometry = {}
        self.model = {}  # (window, control) -> text
        self.essay_clip = ""  # what the essay boxes of the test cut or copied last
        self.history = collections.defaultdict(list)  # (window, control) -> every text it held
        self.before = None  # the box's text before the last row (for restore)
        self.log_seen = 0
        self.settle = 0.15
        self.starts = 0
        self.road = None
        self.step = ""
        self.before = None
        self.spent = collections.Counter()
        self.last_click = None  # (x, y, button, time) of the last click

    # --- processes ---------------------------------------------------------------------------------------

    def setup(self):
        s = self.s
        for tool in ("xclip",):
            if not shutil.which(tool):
                raise wr.RunSkipped("%s is missing (scripts/deps.sh test installs it)" % tool)
        if not s.args.drag_source or not os.path.exists(s.args.drag_source):
            raise wr.RunSkipped("the drag source ixo_drag_source was not given or not built")
        s.start_xvfb()
        self.xlib = Xlib(s.env["DISPLAY"])
        # A browser stand-in that notes what it was asked to open.
        tools = os.path.join(s.tmp.name, "bin")
        os.makedirs(tools)
        self.browser_log = os.path.join(s.tmp.name, "browser.log")
        with open(os.path.join(tools, "xdg-open"), "w") as f:
            f.write('#!/bin/sh\necho "$*" >> "%s"\n' % self.browser_log)
        os.chmod(os.path.join(tools, "xdg-open"), 0o755)
        s.env["PATH"] = tools + os.pathsep + s.env.get("PATH", "")
        for kind, at in (("text", 0), ("image", 60)):
            arg = "--image" if kind == "image" else DROPPED
            p = subprocess.Popen([s.args.drag_source, arg, str(at), "720"], env=s.env, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
            self.drag[kind] = (p, (at + 20, 735))
            self.read_drag(kind, "ready")
        s.copy_program()
        self.topics = {"issue": wr.pool_topics(s.args, "issue", os.path.join(s.folder, "data", "issue.dat")),
                       "argument": wr.pool_topics(s.args, "argument", os.path.join(s.folder, "data", "argue.dat"))}

    def read_drag(self, kind, expected_prefix, timeout=None):
        p = self.drag[kind][0]
        deadline = time.monotonic() + (timeout or wr.WAIT)
        line = b""
        while not line.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or p.poll() is not None:
                raise Finding("the drag source said nothing (%r so far)" % line)
            ready, _, _ = select.select([p.stdout], [], [], left)
            if ready:
                chunk = os.read(p.stdout.fileno(), 1)
                if not chunk:
                    raise Finding("the drag source ended")
                line += chunk
        text = line.decode().strip()
        if not text.startswith(expected_prefix):
            raise Finding("the drag source said %r" % text)
        return text

    def start(self, conf):
        s = self.s
        self.stop_program()
        conf_path = s.conf_path()
        if conf is None:
            if os.path.exists(conf_path):
                os.remove(conf_path)
        else:
            with open(conf_path, "wb") as f:
                f.write(wr.settings_bytes(conf))
        for name in os.listdir(s.review_path()):
            if os.path.isdir(s.review_path(name)):
                shutil.rmtree(s.review_path(name))
            else:
                os.remove(s.review_path(name))
        if s.program_log is None:
            s.program_log = open(os.path.join(s.out, "program.log"), "ab")
        s.program_log.write(b"=== start %d (road %s)\n" % (self.starts + 1, self.road.encode()))
        s.program_log.flush()
        started = time.monotonic()
        s.program = subprocess.Popen([os.path.join(s.folder, "ixoran")], cwd=s.tmp.name, env=s.env,
                                     stdout=s.program_log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.starts += 1
        self.open = {}
        self.model = {}
        self.history = collections.defaultdict(list)
        self.before = None
        self.open["Form1"] = self.wait_new("Ixoran", lambda w: w.height > 200)
        # The time the program takes to show its window sets how long a step waits for it to react.
        self.settle = min(1.0, max(0.1, (time.monotonic() - started) / 5))

    def stop_program(self):
        p = self.s.program
        if p is not None and p.poll() is None:
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait(10)

    def dying(self):
        """After a failed row: whether the program has ended, or ends within a moment (a sanitizer writes its
        report before the process goes)."""
        deadline = time.monotonic() + 2 + 10 * self.settle
        while self.alive():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.1)
        return True

    def alive(self):
        return self.s.program is not None and self.s.program.poll() is None

    def log_tail(self, lines=12):
        """The end of the program's output since its last start: a sanitizer's report and its first frames if
        there is one, else the last lines."""
        self.s.program_log.flush()
        with open(os.path.join(self.s.out, "program.log"), "rb") as f:
            text = f.read().decode("utf-8", "replace")
        last = [line for line in text.split("=== start")[-1].splitlines()[1:] if line.strip()]
        report = [line for line in last if re.search(r"ERROR: |runtime error|    #[0-4] |^SUMMARY", line)]
        return report[:lines] if report else last[-lines:]

    def new_log_lines(self):
        self.s.program_log.flush()
        with open(os.path.join(self.s.out, "program.log"), "rb") as f:
            f.seek(self.log_seen)
            data = f.read()
        self.log_seen += len(data)
        return [line for line in data.decode("utf-8", "replace").splitlines() if line.strip() and not
                re.match(r"=== start|QStandardPaths: XDG_RUNTIME_DIR|-{20}|Suppressions used:|\s+count\s+bytes"
                         r"|\s+\d+\s+\d+ \S+$", line)]

    # --- windows -----------------------------------------------------------------------------------------

    def windows(self):
        """The program's visible windows: id -> (title, Window)."""
        if not self.alive():
            return {}
        return {wid: (name, wr.Window(wid, x, y, width, height))
                for wid, (name, x, y, width, height) in self.xlib.shown_windows(self.s.program.pid).items()}

    def known_ids(self):
        return {w.id for w in self.open.values()}

    def wait_new(self, title, accept=lambda w: True, timeout=None):
        deadline = time.monotonic() + (timeout or wr.WAIT)
        while True:
            for name, window in self.windows().values():
                if window.id not in self.known_ids() and (title is None or name == title) and accept(window):
                    return window
            if not self.alive():
                raise Finding("the program ended")
            if time.monotonic() > deadline:
                shown = sorted(name for name, _ in self.windows().values())
                raise Finding("no window %r opened (shown: %s)" % (title, shown))
            time.sleep(0.05)

    def wait_closed(self, key, timeout=None):
        window = self.open.get(key)
        if window is None:
            raise Finding("no %s is open to close" % key)
        deadline = time.monotonic() + (timeout or wr.WAIT)
        while window.id in self.windows():
            if time.monotonic() > deadline:
                raise Finding("%s (%r) did not close" % (key, TITLES.get(key)))
            time.sleep(0.05)
        del self.open[key]

    def popups(self):
        """Open menus: windows that carry the program's name and that the sweep does not know."""
        return [w for wid, (name, w) in self.windows().items() if wid not in self.known_ids() and name == "Ixoran"]

    def wait_popup(self, count=1, timeout=None):
        deadline = time.monotonic() + (timeout or wr.WAIT)
        while True:
            found = self.popups()
            if len(found) >= count:
                return sorted(found, key=lambda w: w.x)[-1]
            if not self.alive():
                raise Finding("the program ended")
            if time.monotonic() > deadline:
                raise Finding("no menu opened")
            time.sleep(0.03)

    def wait_no_popup(self, timeout=None):
        deadline = time.monotonic() + (timeout or wr.WAIT)
        while self.popups():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.03)
        return True

    def window(self, key):
        if key not in self.open:
            raise Finding("the window %s is not open" % key)
        return self.open[key]

    def origin(self, key):
        w = self.window(key)
        if key == "Form1":  # the controls lie in the client area under the menu bar
            return w.x, w.y + w.height - wr.FORM1_CLIENT_HEIGHT
        return w.x, w.y

    def spot(self, key, control):
        if ":" in control:
            key, control = control.split(":")
        return self.spots["Form1" if key == "Form1" else key][control]

    def point(self, key, control, where="centre"):
        x0, y0 = self.origin(key)
        sp = self.spot(key, control)
        if where == "end":  # where a click or a drop lands after the last character of a box's text
            if BOXES.get((key, control)) == MULTI:
                return x0 + sp.left + sp.width - 30, y0 + sp.top + sp.height - 8
            return x0 + sp.left + sp.width - 4, y0 + sp.top + sp.height // 2
        return x0 + sp.at[0], y0 + sp.at[1]

    def pixels(self, key, control):
        if ":" in control:
            key, control = control.split(":")
        x0, y0 = self.origin(key)
        sp = self.spot(key, control)
        return self.xlib.pixels(x0 + sp.left, y0 + sp.top, max(1, sp.width), max(1, sp.height))

    def activate(self, key):
        """A click on an empty spot of the window: with no window manager a window takes the keyboard (and its
        menu bar the Alt keys) when it is clicked."""
        if key == "Form1":
            self.click_at(*self.point("Form1", "empty"))
        else:
            w = self.window(key)
            self.click_at(w.x + 4, w.y + 4)
        self.rest(0.5)

    def move(self, x, y):
        self.xlib.move(x, y)

    def click_at(self, x, y, button=1):
        """One click. A candidate's second click on the same spot (or one a few pixels away) within the
        double-click time is the second press of a double-click, which the program takes as no new Click: space
        such clicks as a person would."""
        last = self.last_click
        if last and last[2] == button and abs(last[0] - x) <= DOUBLE_CLICK_DISTANCE and \
                abs(last[1] - y) <= DOUBLE_CLICK_DISTANCE:
            wait = DOUBLE_CLICK_TIME - (time.monotonic() - last[3])
            if wait > 0:
                time.sleep(wait)
        self.xlib.move(x, y)
        self.xlib.button(button, True)
        self.xlib.button(button, False)
        self.last_click = (x, y, button, time.monotonic())

    def keys(self, *keys):
        for i, combination in enumerate(keys):
            if i:
                time.sleep(0.03)
            self.xlib.key(combination)

    def rest(self, factor=1.0):
        time.sleep(self.settle * factor)

    # --- the clipboard -----------------------------------------------------------------------------------

    def xclip_out(self, selection, target=None):
        command = ["xclip", "-o", "-selection", selection] + (["-t", target] if target else [])
        try:
            result = subprocess.run(command, env=self.s.env, capture_output=True, timeout=wr.WAIT)
        except subprocess.TimeoutExpired:
            return None
        return result.stdout if result.returncode == 0 else None

    def let_go(self, selection):
        """Our xclip for the selection ends; once the server has seen it go, nobody owns what it owned."""
        window = self.owner_window.pop(selection, None)
        for p in self.owners.pop(selection, []):
            if p.poll() is None:
                p.terminate()
                p.wait(10)
        deadline = time.monotonic() + wr.WAIT
        while window and self.xlib.owner(selection) == window and time.monotonic() < deadline:
            time.sleep(0.01)

    def own(self, selection, data, target=None):
        """Another client, xclip, takes the selection with `data` (of type `target`, text by default)."""
        self.let_go(selection)
        before = self.xlib.owner(selection)
        command = ["xclip", "-quiet", "-selection", selection, "-i"] + (["-t", target] if target else [])
        p = subprocess.Popen(command, env=self.s.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        p.stdin.write(data)
        p.stdin.close()
        self.owners[selection].append(p)
        deadline = time.monotonic() + wr.WAIT
        while self.xlib.owner(selection) in (0, before):
            if p.poll() is not None or time.monotonic() > deadline:
                raise Finding("xclip did not take the %s selection" % selection)
            time.sleep(0.01)
        self.owner_window[selection] = self.xlib.owner(selection)

    def nobody_owns(self, selection):
        if self.xlib.owner(selection):
            self.own(selection, b"to be dropped")
        self.let_go(selection)
        deadline = time.monotonic() + wr.WAIT
        while self.xlib.owner(selection):
            if time.monotonic() > deadline:
                raise Finding("the %s selection keeps an owner" % selection)
            time.sleep(0.02)

    def set_clipboard(self, state, kind, selections=("CLIPBOARD", "PRIMARY")):
        for selection in selections:
            if state == "none":
                self.nobody_owns(selection)
            elif state == "text":
                self.own(selection, OUTSIDE[kind].encode())
            elif state == "image":
                self.own(selection, tiny_png(), "image/png")
            elif state == "marker":
                self.own(selection, MARKER.encode())

    def clipboard_text(self):
        data = self.xclip_out("CLIPBOARD")
        return None if data is None else data.decode("utf-8", "replace")

    # --- text boxes --------------------------------------------------------------------------------------

    def focus_box(self, key, control):
        """A click after the box's last character, then the key to the end: the caret at the end."""
        self.click_at(*self.point(key, control, "end"))
        self.keys("ctrl+End" if BOXES[(key, control)] == MULTI else "End")

    def read_box(self, key, control, patient=False):
        """The box's text: Ctrl+A selects it all, which puts it in the PRIMARY selection. An empty box selects
        nothing and leaves the marker that another client put there. Where the box is expected to hold text
        (patient), the program is given seconds to take the selection, and one more Ctrl+A: under load it comes late,
        and an empty box would be read where there is none."""
        self.focus_box(key, control)
        self.own("PRIMARY", MARKER.encode())
        marker = self.owner_window["PRIMARY"]
        self.keys("ctrl+a")
        deadline = time.monotonic() + (max(self.settle, 5.0) if patient else self.settle)
        while self.xlib.owner("PRIMARY") == marker and time.monotonic() < deadline:
            time.sleep(0.01)
        if patient and self.xlib.owner("PRIMARY") == marker:
            # Under load the key can come before the box has the focus that the click gave it: select once more,
            # where the focus now is, without clicking again (a click would change the selection's own state).
            self.keys("ctrl+a")
            deadline = time.monotonic() + max(self.settle, 5.0)
            while self.xlib.owner("PRIMARY") == marker and time.monotonic() < deadline:
                time.sleep(0.01)
        data = MARKER.encode() if self.xlib.owner("PRIMARY") == marker else self.xclip_out("PRIMARY")
        self.let_go("PRIMARY")
        self.keys("ctrl+End" if BOXES[(key, control)] == MULTI else "End")
        if data is None:
            if not self.alive():
                raise Finding("the program ended")
            raise Finding("the box's text could not be read")
        text = data.decode("utf-8", "replace")
        return "" if text == MARKER else text

    def prepare_box(self, row):
        key, control = row.window, row.control
        if not row.prepare:
            return
        kind = BOXES[(key, control)]
        self.focus_box(key, control)
        if row.prepare == "empty" and kind == LINE:
            self.keys("ctrl+a", "BackSpace")
            self.model[(key, control)] = ""
        elif row.prepare == "fill" and kind == LINE:
            self.keys("ctrl+a", "BackSpace")
            self.s.xdotool("type", "--delay", 8, "--", "12")
            self.model[(key, control)] = "12"
            self.keys("ctrl+a")
        elif row.prepare in ("fill", "select"):
            self.keys("ctrl+a")

    def expected_text(self, row, before):
        kind = BOXES[(row.window, row.control)]
        effect = row.effect
        if effect == "none":
            return before
        if effect == "clear":
            return ""
        if effect == "insert":
            text = OUTSIDE[kind]  # once: the second paste of an exitpaste row finds nobody to paste from
            if kind == LINE and (row.window, row.control) in (("Form1", "iss"), ("Form1", "its"),
                                                              ("Form1", "arg"), ("Form1", "ats")):
                return (before + text)[:3]
            if kind == LINE and row.control == "ifl":
                return before + text if len(before + text) <= 2 else before
            return before + text
        if effect == "own":  # the test's own clipboard; an exitpaste row pastes twice
            return before + self.essay_clip * (2 if row.action == "exitpaste" else 1)
        if effect == "drop":
            return before + DROPPED
        if effect == "type":
            return before + row.arg
        if effect == "restore":
            return self.before
        return None

    # --- acting ------------------------------------------------------------------------------------------

    def menu_titles(self):
        """The x of each menu title: a menu's popup opens under its title."""
        form1 = self.window("Form1")
        x0, y0 = self.origin("Form1")
        for name, keys in (("m_file", "alt+a"), ("m_edit", "alt+t"), ("m_set", "alt+s"), ("m_help", "alt+h")):
            if name in self.menu_x:
                continue
            self.activate("Form1")
            self.keys(keys)
            popup = self.wait_popup()
            self.menu_x[name] = popup.x - form1.x
            self.menu_geometry[name] = popup
            self.keys("Escape")
            if not self.wait_no_popup():
                raise Finding("the menu %s did not close with Escape" % name)
        return y0

    # The entries of each menu: items (i) and separators (s).
    MENU_ENTRIES = {"m_file": "isi", "m_edit": "ii", "m_set": "iisii", "m_help": "isi", "lang": "ii"}

    def item_y(self, popup, menu, index):
        """Centre of item `index` of a menu. Items are of one height h, separators of another, and a frame f lies
        around them: Tools (two items) is 2f + 2h high, IXO (two items, a separator) 2f + 2h + s, Settings (four
        items, a separator) 2f + 4h + s."""
        heights = {name: g.height for name, g in self.menu_geometry.items()}
        h = (heights["m_set"] - heights["m_file"]) / 2
        f = (heights["m_edit"] - 2 * h) / 2
        sep = heights["m_file"] - heights["m_edit"]
        y, items = f, 0
        for entry in self.MENU_ENTRIES[menu]:
            if entry == "i":
                if items == index:
                    return popup.y + int(y + h / 2)
                items += 1
                y += h
            else:
                y += sep
        raise AssertionError((menu, index))

    def act(self, row):
        s = self.s
        key, control, action, arg = row.window, row.control, row.action, row.arg
        if action == "click":  # the control, or the button named by arg beside a box (Cut, Paste, Undo)
            self.click_at(*self.point(key, arg or control))
            if (key, control) == ("about", "Label6"):  # away from the label, whose tooltip would open
                self.move(*self.point(key, "Label4"))
        elif action == "keys":
            if (key, control) in BOXES:
                if not row.prepare:
                    self.focus_box(key, control)
            elif control:
                self.move(*self.point(key, control))
            elif key in self.open:
                self.activate(key)
            self.keys(*arg.split())
        elif action == "type":
            if (key, control) in BOXES and not row.prepare:
                self.focus_box(key, control)
            s.type_text(arg)
        elif action == "close":
            self.xlib.ask_to_close(self.window(key).id)
        elif action == "rclick":
            self.click_at(*self.point(key, control, "end"), button=3)
            self.rest()
            if self.popups():
                self.keys("Escape")
                raise Finding("a right click opened a menu")
        elif action == "middle":
            self.click_at(*self.point(key, control, "end"), button=2)
        elif action in ("menu", "menumouse"):
            self.context_menu(row)
        elif action == "exitpaste":
            how, what = arg
            self.paste_once(row, how, what)
            # The program reads the clipboard when it gets to the click or key, which may be after xclip has been
            # ended: reading the box back goes through the program's event queue, so the first paste is done.
            self.read_box(row.window, row.control)
            self.let_go("CLIPBOARD")
            deadline = time.monotonic() + wr.WAIT
            while self.xlib.owner("CLIPBOARD"):
                if time.monotonic() > deadline:
                    raise Finding("the clipboard kept an owner after xclip ended")
                time.sleep(0.02)
            self.rest()
            self.paste_once(row, how, what)
        elif action == "drop":
            self.drop(row)
        elif action == "mtitle":
            self.activate("Form1")
            self.keys(arg)
            popup = self.wait_popup()
            self.menu_x[control] = popup.x - self.window("Form1").x
            self.menu_geometry[control] = popup
            self.keys("Escape")
            if not self.wait_no_popup():
                raise Finding("the menu did not close with Escape")
        elif action == "mkeys":
            # The access key of the menu, then the letters in the open menus: each waits for its menu.
            self.activate("Form1")
            self.keys(arg[0])
            self.wait_popup(1)
            self.rest()
            for i, letter in enumerate(arg[1:]):
                self.keys(letter)
                if letter == "l":  # Language opens its submenu
                    self.wait_popup(2)
                    self.rest()
            if control == "m_s_lan":  # the Language submenu is open over its menu: both close with Escape
                self.keys("Escape", "Escape")
                if not self.wait_no_popup():
                    raise Finding("the Language submenu did not close with Escape")
        elif action == "mmouse":
            self.menu_by_mouse(row)
        elif action == "read":
            pass
        elif action == "wait":
            self.wait_for_file(arg)
        else:
            raise AssertionError(action)

    def paste_once(self, row, how, what):
        if how == "keys":
            self.focus_box(row.window, row.control)
            self.keys(what)
        elif how == "menu":
            self.context_menu(Row(row.window, row.control, "menu", what))
        elif how == "click":
            self.click_at(*self.point(row.window, what))

    def context_menu(self, row):
        self.click_at(*self.point(row.window, row.control, "end"), button=3)
        asked = time.monotonic()
        try:
            popup = self.wait_popup(timeout=3 + 10 * self.settle)
        except Finding:
            if not self.alive():
                raise
            # Seen right after the clipboard's owner went away: the right click is lost. Say so, and try again.
            self.notes.append((self.step, ["no menu opened %.0f s after a right click; a second right click "
                                           "opened it" % (time.monotonic() - asked)]))
            self.click_at(*self.point(row.window, row.control, "end"), button=3)
            asked = time.monotonic()
            popup = self.wait_popup()
        late = time.monotonic() - asked
        self.rest()  # a menu takes keys and clicks only once it has settled after opening
        if row.action == "menu":
            self.keys(row.arg)
        else:  # by the mouse: counted from the menu's foot (Delete, a separator, Select All)
            from_foot = {"Select All": 12, "Delete": 36, "Paste": 58}[row.arg]
            self.click_item(popup.x + 40, popup.y + popup.height - from_foot)
        if not self.wait_no_popup(timeout=2 * self.settle):
            self.keys("Escape")  # the item was greyed (nothing to paste or to cut): the menu stays open
            if not self.wait_no_popup():
                raise Finding("the right-click menu did not close")
        if late > 2 + 10 * self.settle:
            raise Finding("the right-click menu opened only %.1f s after the click" % late)

    def menu_by_mouse(self, row):
        menu, *path = row.arg
        y0 = self.menu_titles()
        form1 = self.window("Form1")
        self.click_at(form1.x + self.menu_x[menu] + 12, form1.y + (y0 - form1.y) // 2)
        popup = self.wait_popup()
        if menu == "m_set" and len(path) == 2:  # Language, then its submenu
            self.click_item(popup.x + 40, self.item_y(popup, "m_set", 0))
            sub = self.wait_popup(2)
            self.click_item(sub.x + 30, self.item_y(sub, "lang", path[1]))
        else:
            index = path[0]
            self.click_item(popup.x + 40, self.item_y(popup, menu, index))
        if not self.wait_no_popup():
            self.keys("Escape", "Escape")
            raise Finding("the menu stayed open after its item was clicked")

    def click_item(self, x, y):
        """A menu takes clicks only once it has settled after opening: point at the item, wait, click."""
        self.move(x, y)
        self.rest()
        self.click_at(x, y)

    def drop(self, row):
        p, (sx, sy) = self.drag[row.arg]
        tx, ty = self.point(row.window, row.control, "end")
        self.move(sx, sy)
        self.xlib.button(1, True)
        time.sleep(0.1)
        for i in range(1, 9):
            self.move(sx + (tx - sx) * i // 8, sy + (ty - sy) * i // 8)
            time.sleep(0.03)
        self.rest()
        self.xlib.button(1, False)
        said = self.read_drag(row.arg, "drop")
        if row.drop and said != "drop " + row.drop:
            raise Finding("the drop of %s ended as %r, not %r" % (row.arg, said, "drop " + row.drop))

    def wait_for_file(self, name):
        deadline = time.monotonic() + 80 * max(1.0, self.settle / 0.15)
        while not os.path.exists(self.s.review_path(name)):
            if not self.alive():
                raise Finding("the program ended")
            if time.monotonic() > deadline:
                raise Finding("no %s" % name)
            time.sleep(0.2)
        time.sleep(0.2)

    # --- checks of files ---------------------------------------------------------------------------------

    def essay(self, screen):
        return self.model.get((screen, "tin"))

    def topic(self, screen):
        return (("ISSUE", 12, self.topics["issue"][12]) if screen == "pro4" else
                ("ARGUMENT", 34, self.topics["argument"][34]))

    def check_files(self, row):
        kind, arg = row.check
        s = self.s
        if kind == "conf":
            data = s.read(s.conf_path())
            values = dict(zip(SETTINGS_NAMES, struct.unpack("<15h", data[:30]))) if len(data) >= 30 else {}
            wrong = {k: values.get(k) for k, v in arg.items() if values.get(k) != v}
            if wrong or len(data) != 30:
                raise Finding("conf.dat holds %s; expected %s" % (wr.describe_settings(data), arg))
        elif kind == "conf-absent":  # the load creates an empty file; nothing may be written to it
            if os.path.exists(s.conf_path()) and os.path.getsize(s.conf_path()):
                raise Finding("conf.dat was written: %s" % wr.describe_settings(s.read(s.conf_path())))
        elif kind == "browser":
            # The browser is started apart from the program and writes its line when it gets to run: under load
            # that is after the row's keys have been handled.
            deadline = time.monotonic() + 10
            while True:
                lines = open(self.browser_log).read().split("\n") if os.path.exists(self.browser_log) else []
                lines = [line for line in lines if line]
                if len(lines) >= arg or time.monotonic() > deadline:
                    break
                time.sleep(0.1)
            if len(lines) != arg or not lines[-1].endswith("/manual.html"):
                raise Finding("the browser was asked to open %s" % lines)
        elif kind == "topic":
            topics = wr.pool_topics(s.args, "issue", os.path.join(s.folder, "data", "issue.dat"))
            expected = self.model[("topedit", "ttm")].replace("\n", "\r\n")
            if topics.get(arg) != expected:
                raise Finding("Issue topic %d holds %r, not %r" % (arg, topics.get(arg), expected))
        elif kind in ("draft", "draft-history"):
            name = "autosave1.txt" if arg == "pro4" else "autosave2.txt"
            word, number, topic = self.topic(arg)
            if not os.path.exists(s.review_path(name)):
                raise Finding("no %s" % name)
            data = s.read(s.review_path(name))
            if self.road == "D":  # a topic drawn at random: the header names it
                found = re.match(rb"ISSUE(\d+) - ", data)
                if not found:
                    raise Finding("%s begins %r" % (name, data[:40]))
                number = int(found.group(1))
                topic = self.topics["issue"][number]
            if kind == "draft":
                wr.match_file(data, wr.draft_pieces(word, number, topic, self.essay(arg)), name)
                return
            # The minute's autosave may come at any moment: it holds a text the box held, or one on its way
            # from such a text to the next while the candidate typed.
            found = re.fullmatch(re.escape(("%s%d - %s\r\n\r\n" % (word, number, topic)).encode()) +
                                 rb"(.*)\r\n\r\n\([^\r\n]+\)\r\n", data, re.S)
            if not found:
                raise Finding("%s is not an autosave of the essay: %r" % (name, data[:120]))
            saved = found.group(1).decode("utf-8", "replace").replace("\r\n", "\n")
            texts = self.history[(arg, "tin")]
            if saved in texts or any(saved.startswith(a) and b.startswith(saved) for a, b in zip(texts, texts[1:])):
                return
            raise Finding("%s holds an essay the box never held: %r" % (name, clip(saved)))
        elif kind in ("report-box", "report-file"):
            self.check_report(kind, arg)

    def expected_report(self, time_out=False):
        pieces = []
        for screen in ("pro4", "pro7"):
            text = self.essay(screen)
            if text is None or not wr.count_words(text):
                continue
            word, number, topic = self.topic(screen)
            if pieces:
                pieces.append("\r\n\r\n\r\n")
            timing = re.compile("(00:01:00)") if (time_out and screen == "pro7") else wr.TIME
            pieces += wr.section_pieces(word, number, topic, text, timing)
        return pieces

    def check_report(self, kind, arg):
        s = self.s
        if kind == "report-box":
            text = self.model[("over", "res")].replace("\r\n", "\n").replace("\n", "\r\n")
            wr.match_file(text.encode(), self.expected_report(arg == "time-out"), "the report in the Test Review")
            # The practice history keeps the test as the Test Review built it: its newest file ends with it (the
            # write ends a moment after the review shows).
            deadline = time.monotonic() + wr.WAIT
            while True:
                kept = wr.history_files(s)
                if kept and s.read(os.path.join(s.review_path("history"), kept[-1])).endswith(
                        b"\r\n\r\n" + text.encode()):
                    return
                if time.monotonic() > deadline:
                    if not kept:
                        raise Finding("the practice history kept nothing")
                    raise Finding("the practice history's newest file %r does not end with the report" % kept[-1])
                time.sleep(0.05)
        names = [n for n in os.listdir(s.review_path()) if not n.startswith("autosave") and n != "history"]
        if len(names) != 1:
            raise Finding("the review folder holds %s" % sorted(os.listdir(s.review_path())))
        if not re.fullmatch(r"\d{4}-\d\d-\d\d Issue12 Argument34\.txt", names[0]):
            raise Finding("the report is named %r" % names[0])
        data = s.read(s.review_path(names[0]))
        if arg == "box":
            expected = (self.model[("over", "res")] + "\n").replace("\n", "\r\n").encode()
            if data != expected:
                raise Finding("the saved report differs from the box: %r" % data[-80:])
        else:
            wr.match_file(data, self.expected_report() + ["\r\n"], "the saved report")

    # --- one row -----------------------------------------------------------------------------------------

    def run_row(self, row):
        s = self.s
        key = row.window
        if key == "message":
            if "message" not in self.open:
                raise Finding("no message is open")
        elif key not in self.open:
            raise Finding("the window %s is not open" % key)
        box = (key, row.control) if (key, row.control) in BOXES else None
        if not box and row.effect == "sync":  # the click fills the window's boxes: read them afresh when used
            for known in [b for b in self.model if b[0] == key]:
                del self.model[known]
        if box and box not in self.model and row.effect not in ("sync",):
            self.model[box] = self.read_box(*box)
            self.history[box].append(self.model[box])
        if row.clip:
            # A middle-click pastes the PRIMARY selection; everything else uses the clipboard.
            selections = ("PRIMARY",) if row.action == "middle" else ("CLIPBOARD",)
            self.set_clipboard(row.clip, BOXES.get(box, MULTI) if box else MULTI, selections)
        if box:
            self.prepare_box(row)
        before_text = self.model.get(box) if box else None
        look = row.changes or row.same
        look_key = key
        if look and ":" in look:
            look_key = look.split(":")[0]
        before_pixels = self.pixels(look_key, look.split(":")[-1]) if look else None

        self.act(row)

        # Windows that must open or close.
        if row.closes:
            self.wait_closed(row.closes)
        if row.opens:
            title = row.opens.split(":", 1)[1] if row.opens.startswith("message:") else TITLES[row.opens]
            target = "message" if row.opens.startswith("message:") else row.opens
            accept = (lambda w: (w.width, w.height) == (640, 480)) if title == "IXO" and target != "message" else (
                lambda w: (w.width, w.height) != (640, 480))
            if title == "Topic Search":
                accept = (lambda w: (w.width, w.height) == (200, 94)) if target == "search" else (
                    lambda w: (w.width, w.height) != (200, 94))
            self.open[target] = self.wait_new(title, accept)
            if target in ("pro4", "pro7"):
                self.essay_clip = ""  # emptied when a writing screen opens
        if row.ends:
            try:
                code = s.program.wait(wr.WAIT)
            except subprocess.TimeoutExpired:
                raise Finding("the program did not end")
            if code != 0:
                raise Finding("the program ended with status %d" % code)
            self.open = {}
        if row.changes:
            deadline = time.monotonic() + wr.WAIT / 4
            while self.pixels(look_key, look.split(":")[-1]) == before_pixels:
                if not self.alive():
                    raise Finding("the program ended")
                if time.monotonic() > deadline:
                    raise Finding("%s did not change on the screen" % row.changes)
                time.sleep(0.05)
        if not row.ends:
            if not (box and row.effect):  # reading the box below waits for the program itself
                self.rest()
            if not self.alive():
                raise Finding("the program ended")
        if row.same and self.pixels(look_key, look.split(":")[-1]) != before_pixels:
            raise Finding("%s changed on the screen, though the click must do nothing" % row.same)

        # What the box holds now.
        if box and row.effect and not row.ends:
            if row.effect in ("sync", "unknown"):
                self.model[box] = self.read_box(*box)
            else:
                expected = self.expected_text(row, before_text)
                if row.effect == "restore" and self.before is None:
                    expected = None
                got = self.read_box(*box, patient=bool(expected))
                if expected and not got:
                    # Read once more, from a new click into the box: under load a read can find no selection
                    # although the box shows its text (the screenshot of such a failure shows it in place).
                    got = self.read_box(*box, patient=True)
                self.model[box] = got
                if expected is not None and got != expected:
                    self.before = before_text
                    self.history[box].append(got)
                    raise Finding("the box holds %s, not %s" % (show_diff(got, expected)))
            self.history[box].append(self.model[box])
            self.before = before_text
        elif box:
            self.before = before_text

        # The clipboard.
        if row.clipboard:
            want = before_text if row.clipboard == "box" and before_text else MARKER
            if box is None:
                want = self.model.get(("over", "res"))
            got = self.clipboard_text()
            if got != want:
                raise Finding("the clipboard holds %r, not %r" % (clip(got), clip(want)))
            if box in (("pro4", "tin"), ("pro7", "tin")) and row.clipboard == "box" and before_text:
                self.essay_clip = before_text

        # No window other than those expected.
        if not row.ends:
            stray = [(name, w) for wid, (name, w) in self.windows().items()
                     if wid not in self.known_ids()]
            if stray:
                names = ", ".join("%r %dx%d" % (n, w.width, w.height) for n, w in stray)
                for _, w in stray:
                    self.move(w.x + 4, w.y + 4)
                    self.keys("Escape")
                raise Finding("left open: %s" % names)
            gone = [k for k, w in self.open.items() if w.id not in self.windows()]
            if gone:
                raise Finding("closed by itself: %s" % ", ".join(gone))
        if row.check:
            self.check_files(row)

    # --- the loop ----------------------------------------------------------------------------------------

    def run(self):
        self.setup()
        total = 0
        tables = [(road, conf, make()) for road, conf, make in ROADS]
        shares = self.shard_ranges([(road, rows) for road, _, rows in tables])
        for road, conf, rows in tables:
            if self.s.args.roads and road not in self.s.args.roads:
                continue
            if road not in shares:
                continue
            self.road = road
            first, last = shares[road]
            if (first, last) == (0, len(rows)):
                first, last = self.row_range(road, len(rows))
            self.s.say("road %s: rows %d to %d of %d" % (road, first + 1, last, len(rows)))
            if first:
                if not self.restart(road, conf, rows, first - 1):
                    continue
            else:
                self.start(conf)
            self.new_log_lines()
            i = first
            while i < last:
                row = rows[i]
                total += 1
                step = self.step = "%s%03d %s" % (road, i + 1, row.name())
                try:
                    self.run_row(row)
                except Finding as finding:
                    dead = self.dying() and not row.ends
                    box = (row.window, row.control)
                    if not dead and box in BOXES and row.window in self.open:
                        try:
                            self.model[box] = self.read_box(*box)
                        except Finding:
                            pass
                    message = str(finding)
                    if dead:
                        code = self.s.program.returncode
                        message = "the program ended with status %d (%s)" % (code, signal_name(code))
                    self.failures.append((step, message, self.log_tail() if dead else self.new_log_lines()))
                    self.s.say("FAILED %s: %s" % (step, message))
                    try:
                        self.s.shot("failed-%s%03d" % (road, i + 1))
                    except Exception:
                        pass
                    if dead or self.needs_restart(rows, i):
                        if not self.restart(road, conf, rows, i):
                            break
                lines = self.new_log_lines()
                if lines:
                    self.notes.append((step, lines))
                if row.ends and i + 1 < len(rows):
                    self.start(conf)
                i += 1
                if row.opens in SHOT_WINDOWS:
                    self.s.shot("%s%03d-%s" % (road, i, (row.opens or row.window).replace(":", "-")))
        self.s.say("%d rows in %d roads, %d program starts" % (total, len(ROADS), self.starts))
        self.s.say("time spent: %s" % ", ".join("%s %.0f s" % kv for kv in self.spent.most_common()))
        return self.failures, self.notes

    def shard_ranges(self, tables):
        """--shard K/N: the K-th of N runs that share the sweep, each in an X server and a program of its own. The
        rows of all roads, in order, are cut into N runs that take about as long; a run that begins inside a road
        replays the rows the road needs to come there, as after a failure. Returns road -> (first, end) of the
        rows this run takes."""
        k, n = 1, 1
        if self.s.args.shard:
            found = re.fullmatch(r"(\d+)/(\d+)", self.s.args.shard)
            if not found or not 1 <= int(found.group(1)) <= int(found.group(2)):
                raise wr.RunFailed("--shard takes K/N with 1 <= K <= N, not %r" % self.s.args.shard)
            k, n = int(found.group(1)), int(found.group(2))
        weights = [(road, [ROW_SECONDS.get(row.action, 1) for row in rows]) for road, rows in tables]
        total = sum(sum(w) for _, w in weights)
        begin, end = total * (k - 1) / n, total * k / n
        shares, at = {}, 0
        for road, row_weights in weights:
            # A row belongs to the run in whose share its middle falls.
            taken = [i for i, w in enumerate(row_weights) if begin <= at + sum(row_weights[:i]) + w / 2 < end]
            if taken:
                shares[road] = (taken[0], taken[-1] + 1)
            at += sum(row_weights)
        return shares

    def row_range(self, road, count):
        """--roads A120-A160 runs rows 120 to 160 of road A only (after replaying the road up to row 120)."""
        for part in (self.s.args.roads or "").split(","):
            found = re.fullmatch(r"%s(\d+)-%s?(\d+)" % (road, road), part)
            if found:
                return int(found.group(1)) - 1, min(count, int(found.group(2)))
        return 0, count

    def needs_restart(self, rows, i):
        """After a failure the next row must find its window; if it does not, start again."""
        if i + 1 >= len(rows):
            return False
        nxt = rows[i + 1]
        return nxt.window not in self.open or (nxt.window == "message" and "message" not in self.open)

    def restart(self, road, conf, rows, upto):
        """Starts the program again and replays the rows that the road needs, and the rows that opened the
        window of the next row (and the windows those rows were in)."""
        self.s.say("starting the program again and coming back to row %d" % (upto + 2))
        replay = {j for j in range(upto + 1) if rows[j].road}
        if upto + 1 < len(rows):
            key = rows[upto + 1].window
            while key != "Form1":
                openers = [j for j in range(upto + 1)
                           if rows[j].opens and rows[j].opens.split(":")[0] == key]
                if not openers:
                    break
                replay.add(openers[-1])
                key = rows[openers[-1]].window
        try:
            self.start(conf)
            for j in sorted(replay):
                self.run_row(rows[j])
            self.new_log_lines()
            return True
        except Finding as finding:
            self.failures.append(("%s (coming back after a failure)" % road, str(finding), self.log_tail()))
            self.s.say("could not come back on road %s: %s" % (road, finding))
            return False


SHOT_WINDOWS = {"about", "adv", "topedit", "search", "pro1", "pro2", "pro3", "pro4", "pro6", "pro7", "over"}


def _timed(name, function):
    def wrapper(self, *args, **kwargs):
        started = time.monotonic()
        try:
            return function(self, *args, **kwargs)
        finally:
            self.spent[name] += time.monotonic() - started
    return wrapper


# Where the sweep's time goes, said at the end of the run.
for _name in ("read_box", "set_clipboard", "prepare_box", "act", "windows", "rest", "pixels", "check_files",
              "start"):
    setattr(Sweep, _name, _timed(_name, getattr(Sweep, _name)))


def show_diff(got, expected):
    at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b), min(len(got), len(expected)))
    return ("%r (%d characters)" % (got[max(0, at - 30):at + 40], len(got)),
            "%r (%d characters; they part at character %d)" % (expected[max(0, at - 30):at + 40], len(expected),
                                                               at))


def clip(text):
    if text is None:
        return None
    return text if len(text) < 60 else text[:28] + "..." + text[-28:]


def signal_name(code):
    if code is not None and code < 0:
        try:
            return signal.Signals(-code).name
        except ValueError:
            pass
    return "exit status"


def run_sweep(s, whole_run):
    global wr
    wr = whole_run
    sweep = Sweep(s)
    try:
        failures, notes = sweep.run()
    finally:
        for selection in list(sweep.owners):
            sweep.let_go(selection)
        for p, _ in sweep.drag.values():
            if p.poll() is None:
                p.terminate()
                p.wait(10)
        if sweep.xlib:
            sweep.xlib.close()
    report = []
    if notes:
        report.append("Program output and notes during the sweep:")
        for step, lines in notes:
            report.append("  at %s:" % step)
            report += ["    " + line for line in lines[:6]]
    if failures:
        report.append("%d failures:" % len(failures))
        for step, message, lines in failures:
            report.append("  %s: %s" % (step, message))
            report += ["      | " + line for line in lines[-8:]]
    # The same list beside the screenshots, for whoever reads the run's folder.
    with open(os.path.join(s.out, "findings.txt"), "w") as f:
        f.write("\n".join(report or ["Nothing found."]) + "\n")
    print("\n".join(report), flush=True)
    if failures:
        raise wr.RunFailed("the sweep found %d failures (listed above and in findings.txt)" % len(failures))
