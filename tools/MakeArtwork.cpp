// Draws the embedded images into a folder (normally resources/), and optionally a contact
// sheet showing them reduced and at the sizes the editor draws them.
//
//     tarvel_artwork <output folder> [contact-sheet.png]

#include "Artwork.h"
#include "KnobArtworkArea.h"

#include <iostream>

namespace
{
bool write (const juce::Image& image, const juce::File& file, juce::ImageFileFormat& format)
{
    // FileOutputStream appends to an existing file, so the old file is deleted first to stop it
    // being extended.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // On failure it reports on stderr and returns false, so main goes on writing the remaining
    // images.
    if (! out.openedOk() || ! format.writeImageToStream (image, out))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }
    std::cout << file.getFileName() << ": " << image.getWidth() << " x " << image.getHeight() << "\n";
    return true;
}

// Returns a new 1500 × 1300 RGB image; the inputs are only drawn from.
juce::Image contactSheet (const juce::Image& plate, const juce::Image& knob, const juce::Image& hardware,
                          const juce::Image& keyOff, const juce::Image& keyOn)
{
    // The true clears the new image before the grey fill.
    juce::Image sheet (juce::Image::RGB, 1500, 1300, true);
    juce::Graphics g (sheet);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.fillAll (juce::Colour (0xFF808080));

    // Top half: every image reduced, on neutral grey so that transparency shows.
    g.drawImage (plate, { 10.0f, 10.0f, 600.0f, 448.0f });
    g.drawImage (knob, { 620.0f, 10.0f, 420.0f, 420.0f });
    g.drawImage (hardware, { 1060.0f, 10.0f, 420.0f, 420.0f });
    g.drawImage (keyOff, { 620.0f, 440.0f, 420.0f, 140.0f });
    g.drawImage (keyOn, { 1060.0f, 440.0f, 420.0f, 140.0f });

    // Bottom: the plate stretched as a window background, with the artwork at editor sizes.
    const juce::Rectangle<float> window { 10.0f, 600.0f, 1480.0f, 390.0f };
    g.drawImage (plate, window);

    // Three clipped knobs at 48, 64 and 90 px with 30 px gaps, starting at x = 40, which leaves x
    // at 312.
    auto x = 40.0f;
    for (const auto size : { 48.0f, 64.0f, 90.0f })
    {
        g.drawImage (knob.getClippedImage (unifiedKnobArtworkArea), { x, 640.0f, size, size });
        x += size + 30.0f;
    }

    // Angles are multiples of π, so -1.6 is a rotation of -1.6π about the image's own centre.
    for (const auto angle : { -1.6f, -0.8f, 0.0f })
    {
        constexpr float size = 80.0f;
        const auto cx = x + size / 2.0f, cy = 640.0f + size / 2.0f;
        // Restores the transform at the end of each pass, so the rotations do not accumulate.
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::rotation (angle * juce::MathConstants<float>::pi, cx, cy));
        g.drawImage (hardware, { x, 640.0f, size, size });
        x += size + 30.0f;
    }

    // After the three 80 px rotated knobs, x has reached 312 + 3 × 110 = 642.
    g.drawImage (keyOff, { x, 650.0f, 150.0f, 50.0f });
    g.drawImage (keyOn, { x + 180.0f, 650.0f, 150.0f, 50.0f });

    g.drawImage (knob.getClippedImage (unifiedKnobArtworkArea), { 40.0f, 770.0f, 200.0f, 200.0f });
    g.drawImage (hardware, { 280.0f, 770.0f, 200.0f, 200.0f });
    g.drawImage (keyOff, { 520.0f, 790.0f, 450.0f, 150.0f });
    g.drawImage (keyOn, { 1000.0f, 790.0f, 450.0f, 150.0f });

    // Last row: details at full size.
    g.drawImage (plate, 10, 1000, 735, 290, 500, 500, 735, 290);
    g.drawImage (keyOn, 755, 1000, 735, 290, 700, 200, 735, 290);
    return sheet;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: tarvel_artwork <output folder> [contact-sheet.png]\n";
        return 2;
    }

    // A relative argument is resolved against the current directory; an existing folder counts as
    // success.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (0.8f);
    juce::PNGImageFormat png;

    const auto plate = drawConcretePlate();
    const auto knob = drawUnifiedKnob();
    const auto hardware = drawHardwareKnob();
    const auto keyOff = drawTransportKey (false);
    const auto keyOn = drawTransportKey (true);

    // Each write comes before the && ok, so every file is attempted even after an earlier failure.
    auto ok = write (plate, folder.getChildFile ("plate_concrete.jpg"), jpeg);
    ok = write (knob, folder.getChildFile ("knob_unified_v1.png"), png) && ok;
    ok = write (hardware, folder.getChildFile ("master_mix_hardware_v1.png"), png) && ok;
    ok = write (keyOff, folder.getChildFile ("transport_start_stop_off_v2.png"), png) && ok;
    ok = write (keyOn, folder.getChildFile ("transport_start_stop_on_v2.png"), png) && ok;

    if (argc > 2)
        ok = write (contactSheet (plate, knob, hardware, keyOff, keyOn),
                    juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]), png)
            && ok;

    // The exit status is 0 on success, 1 when any write or folder creation fails, and 2 on a usage
    // error.
    return ok ? 0 : 1;
}
