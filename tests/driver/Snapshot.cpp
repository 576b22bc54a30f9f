// Window snapshots. The window draws itself into an image through GTK, so windows of other processes
// sharing the (virtual) display cannot creep into the picture; the screen is read only as a fallback.
#include "driver/Snapshot.h"
#include <dlfcn.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

namespace {

// The few cairo and GTK calls needed, found in the toolkit's own libraries at run time.
struct CairoApi
{
    using Surface = void*;
    using Context = void*;
    Surface (*imageSurfaceCreate)(int format, int width, int height) = nullptr;
    Context (*create)(Surface) = nullptr;
    void (*destroy)(Context) = nullptr;
    void (*surfaceFlush)(Surface) = nullptr;
    unsigned char* (*surfaceData)(Surface) = nullptr;
    int (*surfaceStride)(Surface) = nullptr;
    void (*surfaceDestroy)(Surface) = nullptr;
    void (*widgetDraw)(void* widget, Context) = nullptr;

    CairoApi()
    {
        Load(imageSurfaceCreate, "cairo_image_surface_create");
        Load(create, "cairo_create");
        Load(destroy, "cairo_destroy");
        Load(surfaceFlush, "cairo_surface_flush");
        Load(surfaceData, "cairo_image_surface_get_data");
        Load(surfaceStride, "cairo_image_surface_get_stride");
        Load(surfaceDestroy, "cairo_surface_destroy");
        Load(widgetDraw, "gtk_widget_draw");
    }
    // One missing symbol is enough to make DrawnByGtk give up before calling through a null
    // pointer.
    bool Ready() const
    {
        return imageSurfaceCreate && create && destroy && surfaceFlush && surfaceData && surfaceStride &&
               surfaceDestroy && widgetDraw;
    }

private:
    // RTLD_DEFAULT searches the libraries already loaded into the process. F comes from the
    // member's declaration, and nothing checks it against the real function, so those signatures
    // must match the C ones.
    template <class F> static void Load(F& f, const char* name) { f = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name)); }
};

const int kCairoFormatRgb24 = 1;

// Returns false before touching the image, so the caller can still try ReadFromScreen.
bool DrawnByGtk(wxWindow* window, wxImage& image)
{
    static const CairoApi api;
    wxSize size = window->GetSize();
    if (!api.Ready() || !window->GetHandle() || size.x <= 0 || size.y <= 0) return false;
    void* surface = api.imageSurfaceCreate(kCairoFormatRgb24, size.x, size.y);
    void* cr = api.create(surface);
    api.widgetDraw(window->GetHandle(), cr);
    api.destroy(cr);
    // Cairo may hold back drawing; the flush must come before the pixels are read directly.
    api.surfaceFlush(surface);
    const unsigned char* data = api.surfaceData(surface);
    const int stride = api.surfaceStride(surface);
    image.Create(size.x, size.y, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < size.y; ++y) {
        // Rows lie stride bytes apart, which can be more than 4 * size.x, so each row starts from
        // the stride.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < size.x; ++x) {
            // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0x00336699 becomes the
            // bytes 0x33, 0x66, 0x99.
            uint32_t px = row[x];
            *out++ = (px >> 16) & 0xff;
            *out++ = (px >> 8) & 0xff;
            *out++ = px & 0xff;
        }
    }
    // The surface owns the memory behind data, so it goes only after the copy.
    api.surfaceDestroy(surface);
    return true;
}

bool ReadFromScreen(wxWindow* window, wxImage& image)
{
    // Carries out pending repaints first, as the copy takes whatever the screen shows.
    window->Update();
    wxRect rect = window->GetScreenRect();
    if (rect.width <= 0 || rect.height <= 0) return false;
    wxBitmap picture(rect.width, rect.height, 24);
    {
        // This block destroys the memory DC, which releases the bitmap before it is converted.
        wxScreenDC screen;
        wxMemoryDC memory(picture);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    image = picture.ConvertToImage();
    return image.IsOk();
}

} // namespace

bool SaveWindowSnapshot(wxWindow* window, const wxString& file)
{
    wxImage image;
    // The screen is tried only when GTK drawing returned false.
    if (!DrawnByGtk(window, image) && !ReadFromScreen(window, image)) return false;
    // Saving needs a registered PNG handler; wxImage takes ownership of the new one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    return image.SaveFile(file, wxBITMAP_TYPE_PNG);
}
