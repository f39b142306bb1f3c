// One session in a real X window: Curvessa starts, an equation is typed and
// graphed, and a screenshot of the display shows the curve. Run under
// xvfb-run; the first argument names the screenshot to save.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <string>

#include "grid/colour_table.h"
#include "shell/control_bar.h"
#include "shell/main_window.h"
#include "queue/redraw_queue.h"

namespace {

// The screenshot's pixels of the colour, inside the window.
int pixelsOfColour(const QImage& shot, const QRect& area, curvessa::Rgb colour)
{
    const QRgb wanted = qRgb(colour.r, colour.g, colour.b);
    int count = 0;
    // The part of the area beyond the shot is cut off, since pixel() needs coordinates inside the
    // image. QRect's bottom() and right() are the last row and column themselves, hence the <= in
    // both loops; an empty intersection counts 0.
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((shot.pixel(x, y) & 0xffffffu) == (wanted & 0xffffffu)) ++count;
    return count;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    const QString shotPath = QString::fromLocal8Bit(argv[1]);
    QApplication app(argc, argv);
    // The platform's name is known only once the QApplication exists, so this check cannot come
    // earlier.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "this test wants an X display, not \"%s\"\n", qPrintable(QGuiApplication::platformName()));
        return 1;
    }

    // The inner block destroys the window before the redraw queue is reset, while the application
    // is still alive.
    int status = 0;
    {
        curvessa::MainWindow window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fprintf(stderr, "the window never appeared\n");
            return 1;
        }
        window.start({});
        QTest::qWait(300);

        QLineEdit& edit = *window.controlBar().combobox().lineEdit();
        QTest::keyClicks(&edit, QStringLiteral("y = x^2"));
        QTest::keyClick(&edit, Qt::Key_Return);
        QTest::qWait(500);

        const curvessa::Equation* parabola = curvessa::redrawQueue.head();
        if (!parabola) {
            std::fprintf(stderr, "the equation was not entered\n");
            return 1;
        }
        // Window id 0 grabs the entire screen, so the graph window's corner has to be mapped to
        // screen coordinates below before its pixels can be looked up in the shot.
        const QImage shot = window.screen()->grabWindow(0).toImage();
        if (!shot.save(shotPath)) {
            std::fprintf(stderr, "cannot save %s\n", qPrintable(shotPath));
            status = 1;
        }
        const QRect area(window.graphWindow().mapToGlobal(QPoint(0, 0)), window.graphWindow().size());
        const int curve = pixelsOfColour(shot, area, curvessa::tableColour(parabola->color));
        std::printf("status line: %s\ncurve pixels on the screen: %d\nscreenshot: %s\n",
                    window.statusLine().text().c_str(), curve, qPrintable(shotPath));
        // These checks only set the status, so a failed run still prints its figures and has tried
        // to save the shot. A count of 49 fails, 50 passes.
        if (curve < 50) status = 1;
        if (window.statusLine().text() != "ON SCREEN: y = x^2") status = 1;
    }
    curvessa::resetRedrawQueue();
    return status;
}
