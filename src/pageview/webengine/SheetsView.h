#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>

class QPdfDocument;

// The sheets of a PDF one under another, as on a desk. A sheet is drawn from
// the document only while it is in view, and its picture is dropped once it
// is scrolled away: a page of hundreds of sheets costs the pictures of the
// few on the screen, not of all. The pictures have the screen's own pixels.
class SheetsView : public QAbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(int sheetCount READ sheetCount NOTIFY sheetsChanged)
    Q_PROPERTY(int widestPicture READ widestPicture)
    Q_PROPERTY(int picturesKept READ picturesKept)
public:
    explicit SheetsView(QWidget *parent = nullptr);

    // The document must live while it is shown; none shows no sheets.
    void setDocument(QPdfDocument *document);
    int sheetCount() const;
    // The width in pixels of the widest sheet picture drawn so far.
    int widestPicture() const { return m_widest; }
    // How many sheet pictures the view holds: those of the sheets in view.
    int picturesKept() const { return int(m_pictures.size()); }

    void fitWidth();
    void fitWholeSheet();
    void zoomBy(qreal factor);

signals:
    void sheetsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Fit { Width, WholeSheet, Free };
    QSizeF sheetSize(int index) const;
    void layOut();
    int firstSheetBelow(int y) const;
    QImage picture(int index, const QSize &pixels);

    QPdfDocument *m_document = nullptr;
    Fit m_fit = Fit::Width;
    // Screen pixels to a point of the sheet.
    qreal m_scale = 1.0;
    // Where each sheet begins, from the top of all.
    QList<int> m_tops;
    int m_height = 0;
    int m_width = 0;
    QHash<int, QImage> m_pictures;
    int m_widest = 0;
};
