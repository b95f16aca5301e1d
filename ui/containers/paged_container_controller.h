/*
 * Shows a slice of the item list, starting at start, and rebuilds it in a routine whenever Refresh
 * is called. Paging only moves start and calls Refresh; the old children stay until the fade-out
 * has ended, and the new page is then read from the items and start as they are at that moment.
 * Button states are updated after the build, before the fade-in.
 */
#pragma once

#include <algorithm>

#include <glm/vec3.hpp>

#include "host/core/routine.h"
#include "host/tween/tween_wait.h"
#include "host/ui/fade_group.h"
#include "host/ui/ui_tweens.h"
#include "host/ui/widgets/button.h"
#include "ui/containers/container_controller.h"

// Shows one page of pageSize items at a time, with previous and next buttons; each page
// change fades the whole container out (fadeDuration on the tween clock), builds the new page
// while it is fully transparent, and fades it in again. Needs a fade group on its object.
template <class T>
class PagedContainerController : public ContainerController<T> {
    HOST_TYPE_INLINE(PagedContainerController, ContainerController<T>, "PagedContainerController",
                     [](auto& t) {
                         t.Field("pageSize", &PagedContainerController::pageSize);
                         t.Field("prevButton", &PagedContainerController::prevButton);
                         t.Field("nextButton", &PagedContainerController::nextButton);
                     })
  public:
    static constexpr float kFadeDuration = 0.65f;

    void OnCreate() override {
        // Must come before the base call, which runs Refresh and so starts the routine that uses
        // the group. Starting at alpha 0 keeps the container invisible until its first page is
        // built.
        cg = this->template Get<host::FadeGroup>();
        if (cg) cg->SetAlpha(0.f);
        ContainerController<T>::OnCreate();
    }
    void OnEnable() override {
        ContainerController<T>::OnEnable();
        if (prevButton)
            prevButton->onClick.AddListener(this, &PagedContainerController::PrevButton_OnClick);
        if (nextButton)
            nextButton->onClick.AddListener(this, &PagedContainerController::NextButton_OnClick);
    }
    void OnDisable() override {
        // Each button's only listener keyed by this container.
        if (prevButton) prevButton->onClick.RemoveListener(this);
        if (nextButton) nextButton->onClick.RemoveListener(this);
        ContainerController<T>::OnDisable();
    }

    void NextPage() {
        // With 10 items and pages of 4, start goes 0, 4, 8 and stops there, because 8 + 4 is not
        // below 10.
        if (pageSize > 0 && start + pageSize < Count()) {
            start += pageSize;
            this->Refresh();
        }
    }
    void PreviousPage() {
        // Going back from 8 gives 4, then 0; a step that would end below 0 is refused.
        if (pageSize > 0 && start - pageSize >= 0) {
            start -= pageSize;
            this->Refresh();
        }
    }
    int Start() const { return start; }

    void Refresh() override {
        ContainerController<T>::Refresh();
        this->StartRoutine(AnimateRefresh());
    }

    // Authored.
    int pageSize = -1;  // 0 or less: no paging
    host::Ref<host::Button> prevButton;
    host::Ref<host::Button> nextButton;

  protected:
    host::Ref<host::FadeGroup> cg;
    float fadeDuration = kFadeDuration;
    int start = 0;

  private:
    int Count() const { return static_cast<int>(this->_items.size()); }
    void PrevButton_OnClick() { PreviousPage(); }
    void NextButton_OnClick() { NextPage(); }

    host::Routine AnimateRefresh() {
        // Without a group there is no wait, and the page is swapped at once.
        if (cg) co_await host::WaitForTween(host::TweenAlpha(*cg, 0.f, fadeDuration));

        host::Transform& own = this->GetTransform();
        for (size_t i = own.ChildCount(); i-- > 0;) {
            host::SceneObject& child = own.Child(i).Owner();
            // Switched off first, so OnDestroyItem receives a child that is already inactive.
            child.SetActive(false);
            this->DestroyItem(child);
        }
        while (own.ChildCount() > 0) own.Child(0).SetParent(nullptr, false);

        const int n = Count();
        // The last page may be short: start 8, size 4 and 10 items give end 10. Without paging,
        // the slice runs to the end of the list.
        const int end = pageSize > 0 ? std::min(start + pageSize, n) : n;
        // Counts dividers from 0 for each page, since GetDivider expects its numbers in turn.
        int k = 0;
        for (int i = start; i < end; ++i) {
            Place(this->CreateItem(this->_items[static_cast<size_t>(i)]));
            // The last item of the page gets no divider after it, even when another page follows.
            if (this->dividerTemplate && i < end - 1) Place(this->GetDivider(k++));
        }
        // Covers items and dividers alike, so a factory may return inactive objects.
        for (size_t i = 0; i < own.ChildCount(); ++i) own.Child(i).Owner().SetActive(true);

        // Both buttons are off when paging is off. At start 8 of 10 items with pages of 4, only
        // the previous one is usable.
        if (prevButton) prevButton->SetInteractable(pageSize > 0 && start > 0);
        if (nextButton) nextButton->SetInteractable(pageSize > 0 && start + pageSize < n);

        if (cg) co_await host::WaitForTween(host::TweenAlpha(*cg, 1.f, fadeDuration));
    }

    void Place(host::SceneObject* child) {
        if (!child) return;
        this->Adopt(*child);
        child->GetTransform().SetLocalPosition(glm::vec3(0.f));
    }
};
