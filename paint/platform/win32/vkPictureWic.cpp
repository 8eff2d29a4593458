// PNG and JPEG decoding through the platform's imaging component. Pixels come
// out exactly as the file holds them (no colour management), like the native
// decoders, so a skin looks the same on every build.
#include "paint/vkPicture.h"

#include <windows.h>
#include <wincodec.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace vk {

namespace {

// Owns one COM interface reference.
template <typename T>
class TComRef {
public:
    // Starts empty; Out() fills it from a COM creation call.
    TComRef() = default;
    TComRef(const TComRef&) = delete;
    TComRef& operator=(const TComRef&) = delete;
    // Release runs only when a call has stored an interface, so a ref whose creating call failed
    // and left it null is simply dropped.
    ~TComRef() {
        if (ptr_) ptr_->Release();
    }
    // In this file each ref is created empty and passed to exactly one creating call, so nothing
    // is ever held when its address is handed out.
    T** Out() { return &ptr_; }
    T* operator->() const { return ptr_; }
    T* Get() const { return ptr_; }

private:
    T* ptr_ = nullptr;
};

// COM for this thread for as long as a decode runs; balanced only when this
// call was the one that initialised it.
class TComScope {
public:
    // SUCCEEDED holds both for a first initialisation and for a thread that already had COM in the
    // same mode. In both cases the destructor makes the one matching CoUninitialize, and a failed
    // call leaves nothing to undo.
    TComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~TComScope() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    TComScope(const TComScope&) = delete;
    TComScope& operator=(const TComScope&) = delete;

private:
    HRESULT hr_;
};

// Turns a failed HRESULT into EPictureError with the code as eight hex digits; 0x80070057, for
// example, ends the message with "(error 80070057)".
void Check(HRESULT hr, const char* what) {
    if (FAILED(hr)) {
        char code[16];
        std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(hr));
        throw EPictureError(std::string(what) + " (error " + code + ")");
    }
}

// Any failure while looking up the format counts as "no alpha", so an unknown format is decoded to
// 24 bits rather than stopping the decode.
bool FormatHasAlpha(IWICImagingFactory* factory, const WICPixelFormatGUID& format) {
    TComRef<IWICComponentInfo> info;
    if (FAILED(factory->CreateComponentInfo(format, info.Out()))) return false;
    TComRef<IWICPixelFormatInfo2> pf;
    if (FAILED(info->QueryInterface(IID_IWICPixelFormatInfo2, reinterpret_cast<void**>(pf.Out())))) return false;
    BOOL alpha = FALSE;
    return SUCCEEDED(pf->SupportsTransparency(&alpha)) && alpha;
}

TvkBitmap DecodeWithWic(TBytes data, const GUID& container, const char* kind, std::int64_t maxRatio,
                        std::int64_t maxPixels, bool allowAlpha, bool force32, bool* sourceHasAlpha) {
    // The upper bound exists because InitializeFromMemory takes a DWORD length; both an empty and
    // an oversized buffer give the same message.
    if (data.empty() || data.size() > 0x7FFFFFFF) throw EPictureError(std::string(kind) + " picture is empty");
    // Declared before every ref, so it is destroyed after them: all interfaces are released while
    // COM is still initialised on this thread.
    TComScope com;
    TComRef<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                           reinterpret_cast<void**>(factory.Out())),
          "The imaging component is not available");
    TComRef<IWICStream> stream;
    Check(factory->CreateStream(stream.Out()), "The imaging component is not available");
    // The stream reads straight from data, a parameter of this call, so the buffer outlives every
    // ref that can read it.
    Check(stream->InitializeFromMemory(const_cast<BYTE*>(data.data()), DWORD(data.size())),
          "Picture could not be read");
    TComRef<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoder(container, nullptr, decoder.Out()), "The imaging component is not available");
    const std::string damaged = std::string(kind) + " picture is damaged";
    Check(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand), damaged.c_str());
    TComRef<IWICBitmapFrameDecode> frame;
    // Only the first frame is decoded; further frames in the file are ignored.
    Check(decoder->GetFrame(0, frame.Out()), damaged.c_str());
    UINT w = 0, h = 0;
    Check(frame->GetSize(&w, &h), damaged.c_str());
    // The size is checked before any pixel buffer exists, so a picture that breaks the limits
    // fails before allocation.
    CheckPictureSize(w, h, data.size(), maxRatio, maxPixels);
    WICPixelFormatGUID native{};
    Check(frame->GetPixelFormat(&native), damaged.c_str());
    // JPEG callers pass allowAlpha false, so the format is never queried for them and they always
    // report no alpha.
    const bool alpha = allowAlpha && FormatHasAlpha(factory.Get(), native);
    if (sourceHasAlpha) *sourceHasAlpha = alpha;
    // 32-bit output when the source has alpha or the caller asked for 32 bits; otherwise 24-bit
    // BGR.
    const bool out32 = alpha || force32;
    TComRef<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(converter.Out()), "The imaging component is not available");
    Check(converter->Initialize(frame.Get(), out32 ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR,
                                WICBitmapDitherTypeNone, nullptr, 0.0, WICBitmapPaletteTypeCustom),
          damaged.c_str());
    TvkBitmap bmp(int(w), int(h), out32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
    const UINT stride = UINT(bmp.Stride());
    // A null rectangle copies the whole frame into one block of stride times h bytes, starting at
    // row 0 of the bitmap.
    Check(converter->CopyPixels(nullptr, stride, UINT(stride * h), bmp.ScanLine(0)), damaged.c_str());
    return bmp;
}

} // namespace

// PNG may keep alpha and reports through sourceHasAlpha whether it did.
TvkBitmap DecodePng(TBytes data, TDecodeDepth depth, bool* sourceHasAlpha, std::int64_t maxPixels) {
    return DecodeWithWic(data, GUID_ContainerFormatPng, "PNG", kPngMaxPixelsPerByte, maxPixels, true, depth == TDecodeDepth::Bits32,
                         sourceHasAlpha);
}

// JPEG never keeps alpha: its output is 24-bit unless 32 bits are asked for.
TvkBitmap DecodeJpeg(TBytes data, TDecodeDepth depth, std::int64_t maxPixels) {
    return DecodeWithWic(data, GUID_ContainerFormatJpeg, "JPEG", kJpegMaxPixelsPerByte, maxPixels, false, depth == TDecodeDepth::Bits32,
                         nullptr);
}

} // namespace vk
