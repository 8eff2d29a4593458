#pragma once
// Owners and scope guards for GDI handles: only the owner deletes, and every
// object selected into a context is put back when the guard ends.

#include <windows.h>

#include <utility>

namespace vk {

// Diagnostics: the GDI objects (fonts, brushes, pens, bitmaps, regions,
// device contexts) alive in this layer's owners. The platform's own count is
// not available everywhere, so leak tests compare this one before and after.
int LiveGdiObjects();
// Owners report what they take (+1) and what they give up (-1).
void NoteGdiObject(int delta);

// Owns one GDI object (font, brush, pen, bitmap, region).
template <class H>
class TGdiHandle {
public:
    TGdiHandle() = default;
    explicit TGdiHandle(H handle) : handle_(handle) {
        if (handle_)
            NoteGdiObject(+1);
    }
    ~TGdiHandle() { Reset(); }
    TGdiHandle(TGdiHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    TGdiHandle& operator=(TGdiHandle&& other) noexcept {
        // The handle changes owner, not count: it was counted when first owned.
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    TGdiHandle(const TGdiHandle&) = delete;
    TGdiHandle& operator=(const TGdiHandle&) = delete;

    H Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // The caller owns the handle from now on.
    H Release() {
        if (handle_)
            NoteGdiObject(-1);
        return std::exchange(handle_, nullptr);
    }
    void Reset(H handle = nullptr) {
        if (handle == handle_)
            return;
        if (handle_) {
            DeleteObject(handle_);
            NoteGdiObject(-1);
        }
        handle_ = handle;
        if (handle_)
            NoteGdiObject(+1);
    }

private:
    H handle_ = nullptr;
};

using TFontHandle = TGdiHandle<HFONT>;
using TBrushHandle = TGdiHandle<HBRUSH>;
using TPenHandle = TGdiHandle<HPEN>;
using TBitmapHandle = TGdiHandle<HBITMAP>;
using TRegionHandle = TGdiHandle<HRGN>;

// A memory device context.
class TMemoryDC {
public:
    explicit TMemoryDC(HDC compatible = nullptr) : dc_(CreateCompatibleDC(compatible)) {
        if (dc_)
            NoteGdiObject(+1);
    }
    ~TMemoryDC() {
        if (dc_) {
            DeleteDC(dc_);
            NoteGdiObject(-1);
        }
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// A window's DC from GetDC, released at the end of the scope.
class TWindowDC {
public:
    explicit TWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {
        if (dc_)
            NoteGdiObject(+1);
    }
    ~TWindowDC() {
        if (dc_) {
            ReleaseDC(window_, dc_);
            NoteGdiObject(-1);
        }
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Selects an object for the scope.
class TSelectObject {
public:
    TSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~TSelectObject() { SelectObject(dc_, old_); }
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// SaveDC/RestoreDC for the scope.
class TSavedDC {
public:
    explicit TSavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~TSavedDC() { RestoreDC(dc_, saved_); }
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    HDC dc_;
    int saved_;
};

// BeginPaint/EndPaint for the scope.
class TPaintScope {
public:
    explicit TPaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
    ~TPaintScope() { EndPaint(window_, &ps_); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;
    HDC Dc() const { return dc_; }
    const RECT& Area() const { return ps_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT ps_{};
    HDC dc_ = nullptr;
};

} // namespace vk
