# The Xlib and XTest calls the input benches make, on one connection.
import ctypes
from ctypes import c_char_p, c_int, c_uint, c_ulong, c_void_p, c_ubyte
x11 = ctypes.CDLL('libX11.so.6')
xtst = ctypes.CDLL('libXtst.so.6')
for name, restype, argtypes in [
    ('XOpenDisplay', c_void_p, [c_char_p]),
    ('XStringToKeysym', c_ulong, [c_char_p]),
    ('XKeysymToKeycode', c_ubyte, [c_void_p, c_ulong]),
    ('XFlush', c_int, [c_void_p]),
    ('XSync', c_int, [c_void_p, c_int]),
    ('XDefaultRootWindow', c_ulong, [c_void_p]),
    ('XCreateSimpleWindow', c_ulong, [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_uint, c_ulong, c_ulong]),
    ('XMapWindow', c_int, [c_void_p, c_ulong]),
    ('XSetInputFocus', c_int, [c_void_p, c_ulong, c_int, c_ulong]),
]:
    getattr(x11, name).restype = restype
    getattr(x11, name).argtypes = argtypes
xtst.XTestFakeMotionEvent.argtypes = [c_void_p, c_int, c_int, c_int, c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [c_void_p, c_uint, c_int, c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [c_void_p, c_uint, c_int, c_ulong]
display = x11.XOpenDisplay(None)
